/*
 * Drives a developer menu through the UI manager and reads the results mostly from the services
 * the menu acts on. The fixture registers those services and the menu, starts the game with a
 * known wallet and shows the menu. Each test then types into fields or picks a list entry, taps a
 * widget by name and compares the wallet, the chapter states, the clock offset or the collections.
 * State carries over from one tap to the next within a test, so the order of the table rows
 * matters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/BalanceTestFixture.h"
#include "core/GameSlotsService.h"
#include "core/TimeService.h"
#include "platform/engine/Log.h"
#include "story/ChapterStateService.h"
#include "story/PaidChoicesService.h"
#include "story/dev/DevMenuUI.h"
#include "wardrobe/collections/CollectionsManager.h"

namespace orvane {
namespace {

class DevMenuUITest : public testing::BalanceFixture {
protected:
    DevMenuUITest() {
        Engine::AddService<GameSlotsService>();
        Engine::AddService<ChapterStateService, GameSlotsService>();
        // A server clock that never answers: only its offset matters here.
        TimeService::SetSourceFactory([](const TimeConfiguration&) { return std::vector<std::unique_ptr<ITimeGet>>{}; });
        Engine::AddService<TimeService>();
        Engine::AddService<PaidChoicesService>();
        Engine::AddService<CollectionsManager>();
        UIManager::AddUI<DevMenuUI>(DevMenuUI::kName);
        // The wallet starts with 20 souls, a number no row of the amount test expects, so the
        // first 45 there can only come from the tap.
        Start(20, 600);
        menu().Show();
    }
    static DevMenuUI& menu() { return *Engine::GetService<UIManager>().GetUI<DevMenuUI>(); }
    // A click the manager refuses fails the test with the widget's name and the manager's reason.
    // EXPECT lets the test go on, so later checks still report.
    static void Tap(const char* widget) {
        auto result = Engine::GetService<UIManager>().ClickWidget(DevMenuUI::kName, widget);
        EXPECT_TRUE(result.clicked) << widget << ": " << result.reason;
    }
};

TEST_F(DevMenuUITest, TheAmountFieldsSetTheWalletToWhatIsTyped) {
    struct Case {
        const char* typed;
        int souls;
    };
    // The wallet carries over from row to row: "many" and the empty text expect the 45 set by the
    // first row, because text that is not a number changes nothing. A typed 0 is a real amount,
    // and "-5" must not leave a negative wallet.
    const std::vector<Case> cases = {{"45", 45}, {"many", 45}, {"", 45}, {"0", 0}, {"-5", 0}, {"12", 12}};
    for (const auto& c : cases) {
        menu().SoulsCountField().SetText(c.typed);
        Tap("_getSoulsButton");
        EXPECT_EQ(balance().Balance().SoulCurrency, c.souls) << c.typed;
    }
    menu().TimeCountField().SetText("90");
    Tap("_getTimeButton");
    EXPECT_EQ(balance().Balance().TimeCurrency, 90);
}

TEST_F(DevMenuUITest, TheChapterListUnlocksTheSelectedChapterAndANodeNeedsAnId) {
    EXPECT_EQ(menu().ChaptersDropDown().Options(), (std::vector<std::string>{"CH0", "CH1", "CH2", "CH12"}));
    EXPECT_EQ(menu().SelectedChapterID(), "CH12");  // the story-graph chapter is selected first
    // The value is an index into the options above, so 2 picks "CH2". Unlocking it also completes
    // "CH1", the chapter before it.
    menu().ChaptersDropDown().SetValue(2);
    Tap("UnlockChapterButton");
    auto& states = Engine::GetService<ChapterStateService>();
    EXPECT_EQ(states.GetChapterState(*states.FindChapter("CH1")), ChapterStateEnum::Completed);
    EXPECT_EQ(states.GetChapterState(*states.FindChapter("CH2")), ChapterStateEnum::Unlock);

    ScopedLogCapture capture;
    // White space alone counts as no id: the tap logs an error and the menu stays open.
    menu().NodeIdField().SetText("   ");
    Tap("LaunchNodeButton");
    EXPECT_TRUE(capture->Contains(LogLevel::Error, "Enter a node id to launch."));
    EXPECT_TRUE(menu().IsVisible());
}

TEST_F(DevMenuUITest, TheTimeButtonsMoveTheServerClockAndTheResetButtonsClearWhatTheyName) {
    using std::chrono::hours;
    auto& time = Engine::GetService<TimeService>();
    struct Case {
        const char* button;
        TimeSpan overhead;  // after the tap
    };
    // The offsets add up: 1 hour, 2 hours, then 2 + 24 = 26. The reset returns to zero, and the
    // last row gives 24 rather than 50, which shows that the earlier hours are gone.
    const std::vector<Case> cases = {{"_addHourOverheadButton", hours(1)},
                                     {"_addHourOverheadButton", hours(2)},
                                     {"_addDayOverheadButton", hours(26)},
                                     {"_resetTimeOverheadButton", TimeSpan::zero()},
                                     {"_addDayOverheadButton", hours(24)}};
    for (const auto& c : cases) {
        Tap(c.button);
        EXPECT_EQ(time.OverheadServerTime(), c.overhead) << c.button;
    }

    auto& choices = Engine::GetService<PaidChoicesService>();
    choices.AddChoice("CH1_pay_bribe");
    Tap("_resetChoicesButton");
    EXPECT_TRUE(choices.PurchasedChoices().empty());

    auto& collections = Engine::GetService<CollectionsManager>();
    auto& states = Engine::GetService<ChapterStateService>();
    CollectionItem stamp;
    // The item's name is built from the chapter and the type, so the lookup by the same pair after
    // the reset finds this very item.
    stamp.Name = CollectionsManager::GetItemID("CH1", CollectionItemType::VIP);
    collections.SetItemState(stamp, CollectionItemState::Unlock);
    states.BuyChapter(*states.FindChapter("CH2"));
    // One tap must undo both changes made above, the unlocked collection item and the bought
    // chapter.
    Tap("_resetChaptersButton");
    Settle();
    EXPECT_EQ(collections.GetItemState("CH1", CollectionItemType::VIP), CollectionItemState::Lock);
    EXPECT_FALSE(states.IsChapterPurchased(*states.FindChapter("CH2")));
}

}  // namespace
}  // namespace orvane
