// Background filters: loading the assets (a bad one is skipped, not fatal), the shader values a
// background publishes, and the filter kept with a game save.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/engine/ShaderValues.h"
#include "platform/vn/StateStore.h"
#include "story/BackgroundFiltersService.h"
#include "support/TempDir.h"

namespace orvane {
namespace {

// Each test writes its own JSON assets into a temporary folder that serves as the resource root,
// then has the service load them.
class BackgroundFiltersServiceTest : public ::testing::Test {
protected:
    // Members are built before this body runs, so the folder exists by now. The service was built
    // before the root was set too, so each test loads the assets itself with
    // CreateDictionaryFilters.
    BackgroundFiltersServiceTest() { Resources::SetRoot(content.Path()); }
    // Runs before the members are destroyed, so the root is reset while the folder still exists.
    ~BackgroundFiltersServiceTest() override { Resources::ResetRoot(); }

    void Write(const std::string& path, const std::string& text) {
        // Creates the folders in between as well, such as Night for "Night/Deep.json".
        std::filesystem::create_directories((content.Path() / path).parent_path());
        // The unnamed stream closes at the end of the statement, so the file is complete before
        // the service reads it.
        std::ofstream(content.Path() / path) << text;
    }
    // The value must already be published as a float; std::get throws if it holds another type.
    static float Float(const char* name) { return std::get<float>(*ShaderValues::Current().Global(name)); }
    static std::string Texture(const char* name) { return std::get<std::string>(*ShaderValues::Current().Global(name)); }

    testing::TempDir content;
    BackgroundFiltersService service;
};

TEST_F(BackgroundFiltersServiceTest, ABadAssetIsSkippedAndTheOthersLoad) {
    Write("BackgroundFilters/Forest.json", R"({"texture": "F", "filter": "Multiply", "alpha": 0.5})");
    Write("BackgroundFilters/Night/Deep.json", R"({"filter": "SoftLight"})");
    Write("BackgroundFilters/Broken.json", "{ not json");
    Write("BackgroundFilters/Odd.json", R"({"filter": "Glow"})");
    Write("BackgroundFilters/Loud.json", R"({"alpha": 7})");
    // The filter may also be given by number, and a file without a main texture or alpha still
    // loads.
    Write("BackgroundFilters/Roof.json", R"({"filter": 2, "shadowTexture": "S", "shadowAlpha": 1})");
    ScopedLogCapture capture;
    service.CreateDictionaryFilters();
    std::vector<std::string> names;
    for (const auto& [name, filter] : service.Filters()) names.push_back(name);
    EXPECT_EQ(names, (std::vector<std::string>{"Forest", "Roof"}));
    for (const char* skipped : {"Night/Deep", "Broken", "Odd", "Loud"}) {
        // The warning has to carry the asset's path, so that whoever reads the log can find the
        // file.
        EXPECT_TRUE(capture->ContainsSubstring(LogLevel::Warning, std::string("BackgroundFilters/") + skipped)) << skipped;
    }
}

TEST_F(BackgroundFiltersServiceTest, ABackgroundPublishesItsFilterAndOneWithoutClearsIt) {
    Write("BackgroundFilters/Forest.json",
          R"({"texture": "F", "filter": "LinearLight", "alpha": 0.5, "shadowTexture": "S", "shadowAlpha": 0.25})");
    service.CreateDictionaryFilters();
    service.ApplyFilter("Forest");
    EXPECT_EQ(Texture(BackgroundFiltersService::kSecondTex), "F");
    EXPECT_EQ(Texture(BackgroundFiltersService::kShadowTex), "S");
    // LinearLight is published as the number 2, in a float like the other numeric values.
    EXPECT_EQ(Float(BackgroundFiltersService::kFilterID), 2);
    EXPECT_EQ(Float(BackgroundFiltersService::kAlphaFilter), 0.5f);
    EXPECT_EQ(Float(BackgroundFiltersService::kAlphaShadowFilter), 0.25f);

    service.ApplyFilter("forest");  // names compare exactly
    // An unknown name does not keep the old filter. All five shader values are reset, so nothing
    // of Forest stays on the next background.
    EXPECT_EQ(service.CurrentFilter(), nullptr);
    EXPECT_EQ(Texture(BackgroundFiltersService::kSecondTex), "");
    EXPECT_EQ(Texture(BackgroundFiltersService::kShadowTex), "");
    for (const char* name : {BackgroundFiltersService::kFilterID, BackgroundFiltersService::kAlphaFilter,
                             BackgroundFiltersService::kAlphaShadowFilter}) {
        EXPECT_EQ(Float(name), 0) << name;
    }
}

TEST_F(BackgroundFiltersServiceTest, TheFilterInUseTravelsWithTheGameSave) {
    Write("BackgroundFilters/Forest.json", R"({"texture": "F", "filter": "Multiply", "alpha": 0.5})");
    service.CreateDictionaryFilters();
    service.ApplyFilter("Forest");
    StateStore saved(StoreKind::Game);
    service.SaveServiceState(saved);
    // Shader values are shared by all services. Without this reset "F" would still be published
    // from before, and the check on the restored texture would prove nothing.
    service.ApplyDefaultFilter();

    BackgroundFiltersService later;
    later.CreateDictionaryFilters();
    later.LoadServiceState(saved);
    ASSERT_NE(later.CurrentFilter(), nullptr);
    EXPECT_EQ(later.CurrentFilter()->Name, "Forest");
    EXPECT_EQ(Texture(BackgroundFiltersService::kSecondTex), "F");

    // Forest is in use at this point, so this shows that a store without a filter clears the
    // current one rather than leaving it.
    later.LoadServiceState(StateStore(StoreKind::Game));  // a save from before filters
    EXPECT_EQ(later.CurrentFilter(), nullptr);
    EXPECT_EQ(Float(BackgroundFiltersService::kAlphaFilter), 0);
}

}  // namespace
}  // namespace orvane
