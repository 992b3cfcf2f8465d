/*
 * Opens the game menu over text records written by the test and checks which panel shows, which
 * button is locked and what the header reads, through tab clicks, locale changes and the return to
 * the main menu. A second fixture puts the tab switcher over bare panels and buttons and raises
 * the engine's initialization event by hand, which shows what it does before its set-up, during it
 * and without text services.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "DialogTestFixture.h"
#include "core/GameMenuUI.h"
#include "core/ReturnToMainMenu.h"
#include "core/ScriptableUIBehaviourSwitcher.h"
#include "platform/engine/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Label.h"

namespace orvane::dialogtest {

namespace {

// Stands in for the story layer's main menu, registered under the same name.
class MainMenuStandIn : public ManagedUI {
public:
    using ManagedUI::ManagedUI;
};

// What the player sees of one tab: its panel shown and its button free.
struct TabView {
    bool shown;
    bool buttonFree;
    // Lets whole lists of tabs be compared in one expectation.
    bool operator==(const TabView&) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// TabView. A failure then prints shown/locked instead of raw bytes.
void PrintTo(const TabView& view, std::ostream* out) {
    *out << (view.shown ? "shown" : "hidden") << "/" << (view.buttonFree ? "free" : "locked");
}

class GameMenuTest : public DialogFixture {
protected:
    GameMenuTest() {
        // Replaces the empty records of the base fixture before the engine starts. The gaps
        // matter: the Collections title is empty here and the Wardrobe title is absent from the
        // Russian record, and both must fall back to the tab's default title.
        Write("text/en/GameMenu.json", R"({"Chapters.Title": "Chapters", "Wardrobe.Title": "Outfits", "Collections.Title": ""})");
        Write("text/ru/GameMenu.json", R"({"Chapters.Title": "Главы"})");
    }

    GameMenuUI& Start() {
        // Both UIs are registered before the engine starts, so that they exist once it is up and
        // can be looked up by name.
        UIManager::AddUI<GameMenuUI>("GameMenuUI");
        UIManager::AddUI<MainMenuStandIn>("MainMenuUI");
        StartEngine(false);
        return *Ui().GetUI<GameMenuUI>();
    }

    static std::vector<TabView> Tabs(const GameMenuUI& menu) {
        std::vector<TabView> views;
        for (const auto& tab : GameMenuUI::DefaultTabs()) {
            auto* panel = menu.TabPanel(tab.name);
            auto* button = menu.Root().Find<Button>("TabButtons/" + tab.name);
            // A panel counts as shown when it is opaque, interactable and blocks raycasts
            // together; a panel with just one or two of these reads as hidden.
            views.push_back({panel->Alpha() == 1 && panel->Interactable() && panel->BlocksRaycasts(),
                             button->Interactable()});
        }
        return views;
    }
    static std::string Header(const GameMenuUI& menu) { return menu.Root().Find<Label>("Header")->Text(); }
};

TEST_F(GameMenuTest, TheGameMenuIsTheTitleUIAndOpensOnItsFirstTab) {
    GameMenuUI& menu = Start();
    EXPECT_EQ(Ui().GetTitleUI(), &menu);
    // With no tab open the buttons are free, since a locked button marks the open tab.
    const std::vector<TabView> allHidden = {{false, true}, {false, true}, {false, true}};
    EXPECT_EQ(Tabs(menu), allHidden);  // set up hidden

    menu.Show();
    EXPECT_EQ(Tabs(menu), (std::vector<TabView>{{true, false}, {false, true}, {false, true}}));
    EXPECT_EQ(Header(menu), "Chapters");

    EXPECT_TRUE(Ui().ClickWidget("GameMenuUI", "TabButtons/Wardrobe").clicked);
    EXPECT_EQ(Tabs(menu), (std::vector<TabView>{{false, true}, {true, false}, {false, true}}));
    EXPECT_EQ(Header(menu), "Outfits");
    EXPECT_FALSE(Ui().ClickWidget("GameMenuUI", "TabButtons/Wardrobe").clicked);  // the open tab's button is locked

    menu.Hide();
    EXPECT_EQ(Tabs(menu), allHidden);
    menu.Show();  // back on the first tab, whatever was open before
    EXPECT_EQ(Tabs(menu), (std::vector<TabView>{{true, false}, {false, true}, {false, true}}));
    EXPECT_EQ(Header(menu), "Chapters");
}

TEST_F(GameMenuTest, TheHeaderFollowsTheLocaleAndFallsBackToTheDefaultTitle) {
    GameMenuUI& menu = Start();
    menu.Show();
    menu.Switcher().ShowAtIndex(2);
    EXPECT_EQ(Header(menu), "Collections");  // an empty record
    menu.Switcher().ShowAtIndex(0);

    // The header must change with the locale alone, without a tab switch in between.
    SelectLocale("ru");
    EXPECT_EQ(Header(menu), "Главы");
    menu.Switcher().ShowAtIndex(1);
    EXPECT_EQ(Header(menu), "Wardrobe");  // missing in this locale

    // A hidden menu still follows the locale. Tab 1 was open last, so its English title is
    // expected although no panel shows.
    menu.Hide();
    SelectLocale("en");
    EXPECT_EQ(Header(menu), "Outfits");  // the last tab is kept for the header
}

TEST_F(GameMenuTest, AnIndexOutsideTheTabsIsAnErrorAndChangesNothing) {
    GameMenuUI& menu = Start();
    menu.Show();
    ScopedLogCapture capture;
    menu.Switcher().ShowAtIndex(3);
    // The index is signed, so a negative one is reported as it was given. With three tabs the
    // valid range is 0 to 2, and the first tab stays open after both calls.
    menu.Switcher().ShowAtIndex(-1);
    EXPECT_TRUE(capture->Contains(LogLevel::Error, "Tab index 3 is out of range of 3 tabs"));
    EXPECT_TRUE(capture->Contains(LogLevel::Error, "Tab index -1 is out of range of 3 tabs"));
    EXPECT_EQ(menu.Switcher().CurrentIndex(), 0u);
    EXPECT_EQ(Tabs(menu), (std::vector<TabView>{{true, false}, {false, true}, {false, true}}));
}

TEST_F(GameMenuTest, ReturningToTheMainMenuClosesTheGameMenu) {
    GameMenuUI& menu = Start();
    ManagedUI& mainMenu = *Ui().GetUI("MainMenuUI");
    menu.Show();
    // Leaving through the button hides the menu, which also closes its open tab and frees that
    // tab's button.
    EXPECT_TRUE(Ui().ClickWidget("GameMenuUI", "MainMenu").clicked);
    EXPECT_FALSE(menu.IsVisible());
    EXPECT_TRUE(mainMenu.IsVisible());
    EXPECT_EQ(Tabs(menu), (std::vector<TabView>{{false, true}, {false, true}, {false, true}}));
}

TEST_F(GameMenuTest, ReturningWithoutAMainMenuLogsIt) {
    UIManager::AddUI<GameMenuUI>("GameMenuUI");
    StartEngine(false);
    auto& menu = *Ui().GetUI<GameMenuUI>();
    menu.Show();
    ScopedLogCapture capture;
    // No main menu is registered here. The game menu is hidden all the same, and the failed lookup
    // ends up in the log.
    ReturnToMainMenu().Return();
    EXPECT_FALSE(menu.IsVisible());
    EXPECT_TRUE(capture->Contains(LogLevel::Error, "Failed to get UI orvane::MainMenuUI"));
}

// The switcher on its own, over panels and buttons of a test's making.
class TabSwitcherTest : public ::testing::Test {
protected:
    TabSwitcherTest() {
        for (const char* name : {"First", "Second"}) {
            // The entries hold plain pointers to children of root, so root has to outlive the
            // switchers that use them.
            tabs.push_back({&root.AddChild<CanvasGroup>(std::string(name) + "Panel"),
                            &root.AddChild<Button>(std::string(name) + "Button"), "Tabs", name, name});
        }
    }

    CanvasGroup root{"Root"};
    // The starting text shows whether the switcher has written to the header.
    Label& header = root.AddChild<Label>("Header", "untouched");
    std::vector<ScriptableUIBehaviourSwitcher::ScriptableUIBehaviourData> tabs;
};

TEST_F(TabSwitcherTest, ItSetsUpOnceTheEngineIsUpAndSwitchesEvenWithoutTextServices) {
    ScopedLogCapture capture;
    ScriptableUIBehaviourSwitcher switcher(tabs, &header);
    Button& second = *root.Find<Button>("SecondButton");
    // The click itself succeeds because the button is interactable, but nothing listens to it yet.
    EXPECT_TRUE(second.Click());
    EXPECT_EQ(switcher.CurrentIndex(), std::nullopt);  // not bound before the set-up
    EXPECT_TRUE(capture->Lines().empty());

    // Both lookups fail and are logged once each, yet the set-up carries on: it hides the panels
    // and binds the buttons.
    Engine::InitializationFinished().Raise();  // an engine without its text services
    EXPECT_EQ(capture->Lines(), (std::vector<LogLine>{
                                    {LogLevel::Error, "Failed to get service orvane::LocalizationManager"},
                                    {LogLevel::Error, "Failed to get service orvane::TextManager"},
                                }));
    for (auto& tab : tabs) EXPECT_EQ(tab.UIBehaviour->Alpha(), 0);

    EXPECT_TRUE(second.Click());
    EXPECT_EQ(switcher.CurrentIndex(), 1u);
    EXPECT_EQ(tabs[1].UIBehaviour->Alpha(), 1);
    EXPECT_FALSE(second.Interactable());
    EXPECT_EQ(header.Text(), "untouched");  // no text service, no header

    Engine::InitializationFinished().Raise();  // the set-up ran once and let go of the event
    // A second set-up would have logged two more errors, making four lines, and bound the button a
    // second time.
    EXPECT_EQ(capture->Lines().size(), 2u);
    EXPECT_EQ(second.OnClick().SubscriberCount(), 1u);

    switcher.HideAll();
    for (auto& tab : tabs) {
        EXPECT_EQ(tab.UIBehaviour->Alpha(), 0);
        EXPECT_FALSE(tab.UIBehaviour->Interactable());
        EXPECT_TRUE(tab.Button->Interactable());
    }
    // Hiding closes the panels and frees the buttons but keeps the index, so an index alone does
    // not mean that a tab is showing.
    EXPECT_EQ(switcher.CurrentIndex(), 1u);
}

}  // namespace

}  // namespace orvane::dialogtest
