/*
 * Checks what a tap on a chapter card leads to: starting, continuing, restarting or replaying the
 * chapter, and stepping it on from the debug card. A test arranges chapter states and souls, taps
 * the card and then the dialogs in the order a player meets them, and compares balance, states,
 * player and popups. Paid actions go through two dialogs, first the question and then the price
 * panel, and nothing is charged before the second is accepted. Some tests also read the global
 * save file, to prove that a change has reached the disk.
 */
#include "ChapterListFixture.h"

#include <nlohmann/json.hpp>

#include "platform/vn/ScriptVariables.h"
#include "story/chapters/ChapterUI.h"

namespace orvane::chaptertest {
namespace {

class ChapterCardActionsTest : public ChapterListFixture {
protected:
    // Start() has to come first, since it registers and initializes the services that the two
    // pointers refer to.
    void SetUp() override {
        Start();
        player = &Engine::GetService<ScriptPlayer>();
        chapters = &Engine::GetService<ChapterService>();
    }
    State StateOf(const std::string& id) { return states->GetChapterState(Get(id)); }
    int Souls() const { return balance->Balance().SoulCurrency; }
    // The chapter states as the global store file holds them.
    nlohmann::json SavedStates() const {
        // The flush writes pending state out first; without it the file could lag behind the
        // states in memory.
        Engine::GetService<StateManager>().FlushNow();
        auto text = ReadFile(SaveFolder() / "Global.json");
        // Parsing without exceptions turns a missing or broken file into a value that is no
        // object. The caller then gets an empty object, its lookups fall back to -1, and the test
        // fails on a comparison instead of a throw.
        auto global = nlohmann::json::parse(text, nullptr, false);
        // The type name is a single key, and the double slash after it steps through an empty key.
        const nlohmann::json::json_pointer record("/records/orvane::ChapterStateService::GlobalState//ChapterStates");
        return global.is_object() && global.contains(record) ? global[record] : nlohmann::json::object();
    }
    ScriptPlayer* player = nullptr;
    ChapterService* chapters = nullptr;
};

TEST_F(ChapterCardActionsTest, ReplayingACompletedChapterCostsFifteenSoulsResetsWhatFollowsAndIsSaved) {
    Complete("CH0");
    Complete("CH1");
    // CH2 is bought but not played, so the test also shows that a replay of CH0 takes back a
    // purchase further on.
    states->BuyChapter(Get("CH2"));
    menu->Show();
    ASSERT_TRUE(Tap("GameMenuUI", "CH0"));
    ASSERT_TRUE(Tap(ChapterActions::kReplayDialog, "Confirm"));
    // Accepting the price panel is what pays: 30 - 15 = 15 souls.
    ASSERT_TRUE(Tap("ReduceBalanceConfirmationPanel", "Accept"));
    EXPECT_EQ(Souls(), 15);
    EXPECT_EQ(StateOf("CH0"), State::Playing);
    EXPECT_EQ(StateOf("CH1"), State::Lock);
    EXPECT_EQ(StateOf("CH2"), State::Lock);
    EXPECT_TRUE(player->IsPlaying());
    EXPECT_EQ(player->CurrentSpot().script, "CH0");
    EXPECT_FALSE(menu->IsVisible()) << "the story takes the screen";
    const auto saved = SavedStates();
    EXPECT_EQ(saved.value("CH0", -1), static_cast<int>(State::Playing)) << "the replay is kept at once";
    EXPECT_EQ(saved.value("CH1", -1), static_cast<int>(State::Lock));
}

// One way to ask for a paid start: the card to tap, the dialog it opens and the button that means
// paying. In the continue dialog that button is "Cancel", which stands for restart.
struct ShortCase {
    const char* what;
    int souls;
    const char* card;
    const char* dialog;
    const char* answer;
};

TEST_F(ChapterCardActionsTest, ARestartOrReplayThatCannotBePaidOpensTheAdPopupAndChangesNothing) {
    const ShortCase cases[] = {
        {"replay with 14 souls", 14, "CH0", ChapterActions::kReplayDialog, "Confirm"},
        {"restart with 14 souls", 14, "CH1", ConfirmationPanelWithCancel::kDefaultName, "Cancel"},
    };
    for (const auto& c : cases) {
        PopupService::Instance()->GetPopupsCanvas();
        Complete("CH0");
        states->BuyChapter(Get("CH1"));
        states->SetChapterState(Get("CH1"), State::Playing);
        // The balance is emptied before the souls are added, so it holds exactly 14, one short of
        // the price, and not 30 + 14 = 44.
        balance->ResetCurrency(CurrencyType::SoulCurrency);
        balance->IncreaseBalance(Price(CurrencyType::SoulCurrency, c.souls));
        menu->Show();
        ASSERT_TRUE(Tap("GameMenuUI", c.card)) << c.what;
        ASSERT_TRUE(Tap(c.dialog, c.answer)) << c.what;
        EXPECT_EQ(Popups(), std::vector<std::string>{"RewardAds2"}) << c.what;
        EXPECT_EQ(Souls(), c.souls) << c.what;
        EXPECT_EQ(StateOf("CH0"), State::Completed) << c.what;
        EXPECT_EQ(StateOf("CH1"), State::Playing) << c.what;
        EXPECT_FALSE(player->IsPlaying()) << c.what;
        // The popup has to go before the next case, because an open popup covers the list and the
        // next tap on a card would not get through.
        ASSERT_TRUE(Tap(PopupService::kCanvasName, "RewardAds2/Close"));
    }
}

TEST_F(ChapterCardActionsTest, TheContinueDialogContinuesRestartsForAPriceOrDoesNothingWhenClosed) {
    Complete("CH0");
    states->BuyChapter(Get("CH1"));
    states->SetChapterState(Get("CH1"), State::Playing);
    menu->Show();

    // Closed: nothing happens; a second tap while it is open is no answer either.
    ASSERT_TRUE(Tap("GameMenuUI", "CH1"));
    auto& dialog = *ui->GetUI<ConfirmationPanelWithCancel>();
    EXPECT_TRUE(dialog.IsVisible());
    // The task is kept so that its end can be checked while the first question is still open.
    auto second = ChapterActions::ContinueOrRestartMainAsync(Get("CH1"));
    Settle();
    EXPECT_TRUE(second.IsCompleted()) << "a busy dialog dismisses the second question at once";
    EXPECT_EQ(Souls(), 30);
    ASSERT_TRUE(Tap(ConfirmationPanelWithCancel::kDefaultName, "Close"));
    EXPECT_TRUE(dialog.Closed());
    EXPECT_EQ(Souls(), 30);
    EXPECT_FALSE(player->IsPlaying());

    // Restart: 15 souls, the working save goes, the chapter plays from its start.
    Run(chapters->Load(Get("CH1")));
    // The script waits 100 seconds, so after one second the chapter is still running and the save
    // is taken in the middle of it. The restart then has a working save to remove.
    loop.AdvanceSeconds(1);
    Run(chapters->Save());
    ASSERT_TRUE(Engine::GetService<StateManager>().SaveExists("CH1"));
    player->Stop();
    menu->Show();
    ASSERT_TRUE(Tap("GameMenuUI", "CH1"));
    ASSERT_TRUE(Tap(ConfirmationPanelWithCancel::kDefaultName, "Cancel"));
    ASSERT_TRUE(Tap("ReduceBalanceConfirmationPanel", "Accept"));
    EXPECT_EQ(Souls(), 15);
    EXPECT_FALSE(Engine::GetService<StateManager>().SaveExists("CH1"));
    EXPECT_TRUE(player->IsPlaying());
    EXPECT_EQ(StateOf("CH1"), State::Playing);

    // Continue: free, and the chapter goes on.
    player->Stop();
    menu->Show();
    ASSERT_TRUE(Tap("GameMenuUI", "CH1"));
    ASSERT_TRUE(Tap(ConfirmationPanelWithCancel::kDefaultName, "Confirm"));
    Frames(60 * 6, 1.0 / 60);  // the interstitial pacer gives up on its ad
    EXPECT_EQ(Souls(), 15);
    EXPECT_TRUE(player->IsPlaying());
    EXPECT_EQ(player->CurrentSpot().script, "CH1");
}

// A bought chapter that was not started needs a single tap: no dialog and no price come in
// between.
TEST_F(ChapterCardActionsTest, StartingABoughtChapterPlaysItFromTheBeginning) {
    Complete("CH0");
    states->BuyChapter(Get("CH1"));
    menu->Show();
    ASSERT_TRUE(Tap("GameMenuUI", "CH1"));
    EXPECT_EQ(StateOf("CH1"), State::Playing);
    EXPECT_TRUE(player->IsPlaying());
    EXPECT_EQ(player->CurrentSpot().script, "CH1");
    EXPECT_EQ(SavedStates().value("CH1", -1), static_cast<int>(State::Playing));
}

TEST_F(ChapterCardActionsTest, TheDebugCardStepsAChapterOnAndItsResetButtonSetsTheStoryBack) {
    Widget stage("DeveloperTools");  // no screen of the game places the card
    auto& card = stage.AddChild<ChapterUI>("DebugCH0");
    card.Bind(Get("CH0"));
    // An ASSERT in a lambda leaves only the lambda, so a failed click is reported and the test
    // body goes on.
    auto tap = [&] { ASSERT_TRUE(card.Click()); };
    tap();
    EXPECT_EQ(StateOf("CH0"), State::Playing);
    tap();
    EXPECT_EQ(StateOf("CH0"), State::Completed);
    EXPECT_EQ(StateOf("CH1"), State::Unlock) << "with the completion's rules";
    tap();
    EXPECT_EQ(StateOf("CH0"), State::Completed) << "a completed chapter stays";

    // The reset waits for its confirmation, so the task is held here and can only be complete
    // after the tap below.
    auto reset = card.ResetButton().ResetChapterAsync();
    ASSERT_TRUE(Tap(ResetChapterButton::kConfirmationUI, "Confirm"));
    EXPECT_TRUE(reset.IsCompleted());
    EXPECT_EQ(StateOf("CH0"), State::Unlock);
    EXPECT_EQ(StateOf("CH1"), State::Lock);
}

}  // namespace
}  // namespace orvane::chaptertest
