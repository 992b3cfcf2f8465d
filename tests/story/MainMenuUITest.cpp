/*
 * Runs the main menu inside a started engine and checks its developer button and its Continue
 * button. Start registers the services and UIs, initializes the engine and leaves the menu in a
 * pointer that is valid until the engine is destroyed. Clicks go through UIManager by widget name,
 * and the tests then look at which UI is visible.
 */
#include <gtest/gtest.h>

#include "platform/vn/EngineTestFixture.h"
#include "platform/vn/Engine.h"
#include "platform/vn/EngineServices.h"
#include "platform/vn/ScriptVariables.h"
#include "platform/vn/UIManager.h"
#include "story/MainMenuUI.h"

namespace orvane {
namespace {

// Declares itself the title UI, which is how Continue finds it through GetTitleUI.
class GameMenuStandIn : public ManagedUI {
public:
    explicit GameMenuStandIn(std::string name) : ManagedUI(std::move(name)) { DeclareTitleUI(); }
};

struct BuildCase {
    bool testBuild;
    bool leftoverFlag;  // G_TestBuild as an earlier build left it in the stores
    bool devButtonShown;
};

class MainMenuUITest : public testing::EngineFixture {
protected:
    // The UIs are added before initialization, because GetUI can return the menu only once the
    // engine has built it.
    void Start(bool testBuild, bool withTitle = true) {
        RegisterEngineServices(ContentRoot());
        UIManager::AddUI<MainMenuUI>(MainMenuUI::kName, [testBuild] { return std::make_unique<MainMenuUI>(MainMenuUI::kName, testBuild); });
        if (withTitle) UIManager::AddUI<GameMenuStandIn>("GameMenuUI");
        Run(Engine::InitializeAsync());
        menu = Engine::GetService<UIManager>().GetUI<MainMenuUI>();
    }
    ~MainMenuUITest() override {
        Settle();
        Engine::Destroy();
    }
    MainMenuUI* menu = nullptr;
};

class MainMenuBuildTest : public MainMenuUITest, public ::testing::WithParamInterface<BuildCase> {};

TEST_P(MainMenuBuildTest, TheDeveloperButtonFollowsTheBuildThatRunsNotALeftoverFlag) {
    const BuildCase c = GetParam();
    Start(c.testBuild);
    // Set after the start, so the flag disagrees with the running build in two of the four cases;
    // the button must follow testBuild in all of them.
    Engine::GetService<ScriptVariables>().Set("G_TestBuild", c.leftoverFlag);
    menu->RefreshDevButtonVisibility();
    EXPECT_EQ(menu->DevButton().IsActiveSelf(), c.devButtonShown);
}

INSTANTIATE_TEST_SUITE_P(Builds, MainMenuBuildTest,
                         ::testing::Values(BuildCase{false, true, false}, BuildCase{false, false, false},
                                           BuildCase{true, false, true}, BuildCase{true, true, true}));

TEST_F(MainMenuUITest, ContinueOpensTheGameMenuInPlaceOfTheMainMenu) {
    Start(false);
    menu->Show();
    ASSERT_TRUE(Engine::GetService<UIManager>().ClickWidget(MainMenuUI::kName, "_continueButton").clicked);
    EXPECT_FALSE(menu->IsVisible());
    EXPECT_TRUE(Engine::GetService<UIManager>().GetTitleUI()->IsVisible());
}

// The click itself still succeeds; with no title UI to open, the menu must not hide and leave an
// empty screen.
TEST_F(MainMenuUITest, ContinueWithoutAGameMenuLeavesTheMainMenuUp) {
    Start(false, false);
    menu->Show();
    ASSERT_TRUE(Engine::GetService<UIManager>().ClickWidget(MainMenuUI::kName, "_continueButton").clicked);
    EXPECT_TRUE(menu->IsVisible());
}

}  // namespace
}  // namespace orvane
