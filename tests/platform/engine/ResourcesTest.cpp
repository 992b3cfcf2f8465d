/*
 * Checks how content is found by a path relative to a root, loaded as text, JSON or a typed
 * struct, listed by prefix and looked up by locale. The fixture points the root at a folder of
 * test content, so the expected strings and counts must change along with those files. An absent
 * resource gives nullopt silently, while a malformed one or a path that leaves the root gives
 * nullopt and a logged error.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/engine/StaticState.h"

namespace orvane {
namespace {

struct GameInfo {
    std::string title;
    int chapters = 0;
};

// nlohmann::json finds this by argument-dependent lookup, so it must stay in the namespace of
// GameInfo. A missing title throws, whereas missing chapters fall back to 0.
void from_json(const nlohmann::json& json, GameInfo& info) {
    json.at("title").get_to(info.title);
    info.chapters = json.value("chapters", 0);
}

class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override { Resources::SetRoot(std::string(ORVANE_TEST_FIXTURES) + "/content"); }
};

TEST_F(ResourcesTest, LoadsByPathWithOrWithoutTheExtension) {
    EXPECT_EQ(Resources::LoadText("quotes/intro"), "Welcome back.");
    EXPECT_EQ(Resources::LoadText("quotes/intro.txt"), "Welcome back.");
    // Doubled slashes and "." segments are normalized away rather than refused.
    EXPECT_EQ(Resources::LoadText("quotes//nested/./deep"), "Deep.");
    // Two files by one name: each loader takes its own kind.
    EXPECT_EQ(Resources::LoadText("data/record"), "text form\n");
    EXPECT_EQ(Resources::LoadJson("data/record"), nlohmann::json::parse(R"({"kind": "json"})"));
    EXPECT_TRUE(Resources::Exists("config/game"));
}

TEST_F(ResourcesTest, TypedLoadsGoThroughFromJsonAndNameTheFileOnFailure) {
    const auto info = Resources::Load<GameInfo>("config/game");
    ASSERT_TRUE(info);
    EXPECT_EQ(info->title, "Orvane");
    EXPECT_EQ(info->chapters, 3);

    // Started after the successful load, so the count of two below covers just the two failing
    // ones.
    ScopedLogCapture capture;
    EXPECT_EQ(Resources::Load<GameInfo>("config/wrong"), std::nullopt);
    // Only the prefix is compared, because the rest of the message is the detail of the failure.
    EXPECT_TRUE(capture->ContainsSubstring(LogLevel::Error, "Failed to load resource config/wrong: "));
    EXPECT_EQ(Resources::LoadJson("config/broken"), std::nullopt);
    EXPECT_TRUE(capture->ContainsSubstring(LogLevel::Error, "broken.json is not valid JSON"));
    EXPECT_EQ(capture->Count(LogLevel::Error), 2u);
}

TEST_F(ResourcesTest, MissingResourcesAreAbsentWithoutAnError) {
    ScopedLogCapture capture;
    EXPECT_EQ(Resources::LoadText("quotes/none"), std::nullopt);
    EXPECT_EQ(Resources::LoadJson("nowhere/none"), std::nullopt);
    EXPECT_EQ(Resources::LoadText(""), std::nullopt);
    EXPECT_EQ(Resources::LoadText("quotes"), std::nullopt);  // a folder is not a resource
    EXPECT_EQ(Resources::Load<GameInfo>("config/none"), std::nullopt);
    // Absence must log nothing at any level, not just no error.
    EXPECT_TRUE(capture->Lines().empty());
}

TEST_F(ResourcesTest, PathsCannotLeaveTheContentFolder) {
    ScopedLogCapture capture;
    // The second path would resolve inside the folder and is still refused, so any ".." segment
    // tried here counts as leaving. The last one passes its length explicitly: 12 characters, a
    // NUL and an x make 14, and without the length the string would end at the NUL.
    const std::vector<std::string> unsafe = {
        "../content/quotes/intro",  // exists on disk through the parent
        "quotes/../quotes/intro",
        "/etc/passwd",
        "quotes\\intro",
        std::string("quotes/intro\0x", 14),
    };
    for (const auto& path : unsafe) {
        EXPECT_EQ(Resources::LoadText(path), std::nullopt) << path;
        EXPECT_TRUE(capture->Contains(LogLevel::Error, "Resource path " + path + " leaves the content folder")) << path;
    }
    EXPECT_TRUE(Resources::ListPaths("..").empty());
}

TEST_F(ResourcesTest, ListsEveryPathUnderAPrefix) {
    // Only the final extension is dropped, so the locale suffix stays in the name, as in
    // quotes/intro.ru. The order is the sorted order that ListPaths returns.
    const std::vector<std::string> quotes = {"quotes/intro", "quotes/intro.ru", "quotes/nested/deep", "quotes/only.ru",
                                             "quotes/outro"};
    EXPECT_EQ(Resources::ListPaths("quotes"), quotes);
    EXPECT_EQ(Resources::ListPaths("quotes/"), quotes);
    EXPECT_EQ(Resources::ListPaths("quotes/nested"), std::vector<std::string>{"quotes/nested/deep"});
    // Two files share this name, a text and a JSON one, yet the path is listed once.
    EXPECT_EQ(Resources::ListPaths("data"), std::vector<std::string>{"data/record"});
    EXPECT_EQ(Resources::ListPaths("missing"), std::vector<std::string>{});

    const auto all = Resources::ListPaths();
    // The other four are config/broken, config/game, config/wrong and data/record.
    EXPECT_EQ(all.size(), quotes.size() + 4);
    EXPECT_TRUE(std::is_sorted(all.begin(), all.end()));
    EXPECT_EQ(all.front(), "config/broken");
    // Every listed path loads.
    for (const auto& path : all) EXPECT_TRUE(Resources::Exists(path)) << path;
}

TEST_F(ResourcesTest, LocalizedLookupTriesTheLocaleFirst) {
    struct Case {
        std::string path;
        std::string locale;
        std::optional<std::string> text;
    };
    // quotes/only has a Russian variant but no base file, so asking for it in English finds
    // nothing.
    const std::vector<Case> cases = {
        {"quotes/intro", "ru", "С возвращением."},
        {"quotes/intro", "en", "Welcome back."},  // no variant: the base
        {"quotes/intro", "", "Welcome back."},
        {"quotes/intro", "../ru", "Welcome back."},  // not a locale
        {"quotes/only", "ru", "Только по-русски."},
        {"quotes/only", "en", std::nullopt},
        {"quotes/none", "ru", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(Resources::LoadLocalized(c.path, c.locale), c.text) << c.path << " " << c.locale;
    EXPECT_EQ(Resources::LocalizedPath("quotes/intro", "ru"), "quotes/intro.ru");
    // Without a German variant the base path comes back unchanged.
    EXPECT_EQ(Resources::LocalizedPath("quotes/intro", "de"), "quotes/intro");
}

// Uses plain TEST rather than the fixture, whose SetUp would set a root of its own.
TEST(ResourcesRootTest, DefaultsToTheBuiltInContent) {
    Resources::SetRoot("/somewhere/else");
    StaticState::ResetAll();
    EXPECT_EQ(Resources::Root(), std::filesystem::path(ORVANE_CONTENT_DIR));
}

}  // namespace
}  // namespace orvane
