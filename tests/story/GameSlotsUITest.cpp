/*
 * Plays the save-slot screen from the player's side: tap a card, answer the question, then check
 * the cards, the wallet and the slot list together. The fixture registers the slot and chapter
 * services, a probe that can make saving fail, the screens and the confirmation panels; Open
 * starts the game and shows the slot screen over the main menu. Tap lets the work behind a click
 * run before the test reads anything. Filled cards come first and empty ones follow, each named by
 * its place, so a card's name changes meaning as slots are added.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/BalanceTestFixture.h"
#include "core/ConfirmationPanel.h"
#include "core/GameSlot.h"
#include "core/GameSlotsService.h"
#include "platform/engine/AtomicFile.h"
#include "platform/engine/Log.h"
#include "platform/engine/ManualWallClock.h"
#include "platform/ui/Label.h"
#include "story/ChapterStateService.h"
#include "story/MainMenuUI.h"
#include "story/slots/EmptyGameSlotView.h"
#include "story/slots/GameSlotView.h"
#include "story/slots/GameSlotsUI.h"

namespace orvane {
namespace {

// A per-slot registrant whose save step fails on demand and that counts its loads.
class SlotProbe : public EngineService {
public:
    // Read each time a save step runs, so a test can switch it in the middle and let a later try
    // succeed.
    bool failSaves = false;
    int loads = 0;

    Task<> InitializeAsync() override {
        auto& slots = Engine::GetService<GameSlotsService>();
        // Joins the steps the slot service runs for a save or a load. The probe thereby sits
        // inside the real flow instead of replacing it.
        slots.AddSaveSlotTask({this, "Save"}, [this](const IReadOnlyGameSlot&, GameSlotTransaction&) { return Save(); });
        slots.AddLoadSlotTask({this, "Load"}, [this](const IReadOnlyGameSlot&) { return Load(); }, 0);
        co_return;
    }

private:
    Task<> Save() {
        if (failSaves) throw std::runtime_error("disk full");
        // Keeps this function a coroutine. Without it the exception would leave the call directly
        // instead of travelling in the returned task.
        co_return;
    }
    Task<> Load() {
        ++loads;
        co_return;
    }
};

class GameSlotsUITest : public testing::BalanceFixture {
protected:
    GameSlotsUITest() {
        // Set before the services are registered, so the dates of the slots come from the clock
        // the tests move by hand.
        WallClock::SetCurrent(wallClock);
        Engine::AddService<GameSlotsService>();
        Engine::AddService<ChapterStateService, GameSlotsService>();
        Engine::AddService<SlotProbe>();
        UIManager::AddUI<MainMenuUI>(MainMenuUI::kName);
        // The 3 is the number of places: empty cards fill up to it, while more slots than that
        // still get a card each.
        UIManager::AddUI<GameSlotsUI>(GameSlotsUI::kName, [] { return std::make_unique<GameSlotsUI>(GameSlotsUI::kName, 3); });
        for (const char* name : {GameSlotsUI::kSaveConfirmation, GameSlotsUI::kLoadConfirmation, GameSlotsUI::kErrorBuyConfirmation}) {
            // The name is captured by value because the factory can run after this loop variable
            // is gone.
            UIManager::AddUI<ConfirmationPanel>(name, [name] { return std::make_unique<ConfirmationPanel>(name, name); });
        }
    }

    GameSlotsUI& Open(int souls = 40) {
        Start(souls);
        // Ten frames are more than enough for the three cards of this screen.
        for (int i = 0; i < 10; ++i) loop.Advance();  // the render waits a frame a card
        auto& screen = *Ui().GetUI<GameSlotsUI>();
        // The main menu is shown too, so that the loading test can see both screens close.
        Ui().GetUI(MainMenuUI::kName)->Show();
        screen.Show();
        return screen;
    }

    static UIManager& Ui() { return Engine::GetService<UIManager>(); }
    static GameSlotsService& Slots() { return Engine::GetService<GameSlotsService>(); }
    static SlotProbe& Probe() { return Engine::GetService<SlotProbe>(); }

    void Tap(const std::string& ui, const std::string& widget) {
        auto result = Ui().ClickWidget(ui, widget);
        EXPECT_TRUE(result.clicked) << ui << "/" << widget << ": " << result.reason;
        // A tap can set off a chain of saving, asking and redrawing. Several rounds of settling
        // and advancing a frame let one step start the next before the test looks.
        for (int i = 0; i < 5; ++i) {
            Settle();
            loop.Advance();
        }
    }
    bool Visible(const char* ui) { return Ui().GetUI(ui)->IsVisible(); }

    // Each card by place: "filled" or the empty card's price label.
    static std::vector<std::string> Cards(const GameSlotsUI& screen) {
        std::vector<std::string> cards;
        int place = 0;
        for (Widget* panel : screen.ScrollSnap().Panels()) {
            // Checks the naming rule on every call: the names must be "Slot0", "Slot1" and so on
            // without a gap, whatever was inserted.
            EXPECT_EQ(panel->Name(), "Slot" + std::to_string(place++));
            if (auto* empty = dynamic_cast<EmptyGameSlotView*>(panel)) cards.push_back(empty->PriceText().Text());
            else cards.push_back("filled");
        }
        return cards;
    }

    // Initialized with the members, before the constructor body hands it to the wall clock. The
    // tests move it on through this same pointer.
    std::shared_ptr<ManualWallClock> wallClock = std::make_shared<ManualWallClock>(*DateTime::FromCivil(2027, 1, 5, 9), 0);
};

TEST_F(GameSlotsUITest, ACardShowsItsChapterNumberProgressAndDate) {
    Start();
    struct Case {
        const char* lastChapter;
        const char* shown;
    };
    const std::vector<Case> cases = {
        {"CH0", "Prologue"},       // a main chapter
        {"CH1_side", "Side story"},  // a side chapter
        {"Nowhere", "Chapter"},    // none: the card keeps its own text
    };
    for (const auto& c : cases) {
        // Built directly rather than through the service, so that a row can name a chapter that
        // does not exist. It is declared before the card and so outlives it, which matters because
        // the card holds a pointer to it and not a copy.
        GameSlot slot(4, "Test", "1/5/2027 09:00:00", c.lastChapter);
        GameSlotView card("Slot0");
        Run(card.Bind(slot));
        EXPECT_EQ(card.ChapterText().Text(), c.shown) << c.lastChapter;
        EXPECT_EQ(card.ProgressText().Text(), "0/100%");
        EXPECT_EQ(card.DateText().Text(), "1/5/2027 09:00:00");
        EXPECT_EQ(card.Slot(), &slot);
    }
}

TEST(GameSlotViewTest, ProgressCountsTwentyChaptersAsWholeAndStaysWithinIt) {
    // Each completed chapter counts 5 percent, so 7 gives 35. Beyond the ends the result is
    // clamped: 21 would be 105 and becomes 100, and -3 would be -15 and becomes 0.
    const std::vector<std::pair<int, int>> cases = {{0, 0}, {1, 5}, {7, 35}, {19, 95}, {20, 100}, {21, 100}, {-3, 0}};
    for (auto [completed, percent] : cases) EXPECT_EQ(GameSlotView::ProgressPercent(completed), percent) << completed;
}

TEST_F(GameSlotsUITest, EmptyPlacesFollowTheSlotsAndAreNamedByPlace) {
    auto& screen = Open();
    EXPECT_EQ(Cards(screen), (std::vector<std::string>{"<sprite=0>0", "<sprite=0>0", "<sprite=0>0"}));

    // The tap is on the last place, yet the filled card appears first: slots fill from the front
    // and the empty cards are named anew behind them. With one slot in use the next one costs 26.
    Tap("GameSlotsUI", "Slot2/_saveButton");  // the first slot is free: no question
    EXPECT_EQ(Cards(screen), (std::vector<std::string>{"filled", "<sprite=0>26", "<sprite=0>26"}));
    EXPECT_EQ(Slots().AllSlots().size(), 1u);
    // The scroll view turns to the new card at place 0, not to the place that was tapped.
    EXPECT_EQ(screen.ScrollSnap().TargetIndex(), 0);
    EXPECT_EQ(balance().Balance().SoulCurrency, 40);
}

TEST_F(GameSlotsUITest, ANewSlotIsPaidWithSoulsAfterTheQuestion) {
    auto& screen = Open(50);
    Tap("GameSlotsUI", "Slot0/_saveButton");
    Tap("GameSlotsUI", "Slot1/_saveButton");
    ASSERT_TRUE(Visible(ReduceBalanceConfirmationPanel::kDefaultName));
    Tap(ReduceBalanceConfirmationPanel::kDefaultName, "Accept");
    // 50 - 26 = 24. The next place costs 27, which the wallet no longer covers.
    EXPECT_EQ(balance().Balance().SoulCurrency, 24);
    EXPECT_EQ(Cards(screen), (std::vector<std::string>{"filled", "filled", "<sprite=0>27"}));
    // Ids count from 0, so the second slot has id 1.
    EXPECT_EQ(Slots().AllSlots()[1]->ID(), 1);

    // The last place: 27 souls are more than the wallet holds.
    Tap("GameSlotsUI", "Slot2/_saveButton");
    EXPECT_TRUE(Visible(GameSlotsUI::kErrorBuyConfirmation));
    // Too few souls lead straight to the error panel; the payment question is not asked.
    EXPECT_FALSE(Visible(ReduceBalanceConfirmationPanel::kDefaultName));
    EXPECT_EQ(Slots().AllSlots().size(), 2u);
    EXPECT_EQ(balance().Balance().SoulCurrency, 24);
}

TEST_F(GameSlotsUITest, DecliningOrClosingThePaymentShowsNothing) {
    auto& screen = Open(60);
    Tap("GameSlotsUI", "Slot0/_saveButton");
    // Both answers leave everything as it was, so the second round can tap the same card "Slot1"
    // again.
    for (const char* answer : {"Decline", "Close"}) {
        Tap("GameSlotsUI", "Slot1/_saveButton");
        Tap(ReduceBalanceConfirmationPanel::kDefaultName, answer);
        // Refusing to pay is not a failed purchase and must not bring up the error panel.
        EXPECT_FALSE(Visible(GameSlotsUI::kErrorBuyConfirmation)) << answer;
        EXPECT_EQ(balance().Balance().SoulCurrency, 60);
        EXPECT_EQ(Cards(screen).size(), 3u);
        EXPECT_EQ(Slots().AllSlots().size(), 1u);
    }
}

TEST_F(GameSlotsUITest, ACreateThatFailsGivesTheSoulsBackAndAddsNoCard) {
    auto& screen = Open(60);
    Tap("GameSlotsUI", "Slot0/_saveButton");
    // Set only after the free slot was saved, so just the paid one fails.
    Probe().failSaves = true;
    ScopedLogCapture capture;
    Tap("GameSlotsUI", "Slot1/_saveButton");
    Tap(ReduceBalanceConfirmationPanel::kDefaultName, "Accept");
    EXPECT_TRUE(capture->Contains(LogLevel::Error, "disk full"));
    // The wallet is back at its full 60, and the empty cards still cost 26 because no slot was
    // added.
    EXPECT_EQ(balance().Balance().SoulCurrency, 60);
    EXPECT_EQ(Cards(screen), (std::vector<std::string>{"filled", "<sprite=0>26", "<sprite=0>26"}));
    // A failed save must release the input blocker as well, or the player could tap nothing
    // afterwards.
    EXPECT_FALSE(Ui().Blocker().IsBlocked());

    // The next try goes through.
    Probe().failSaves = false;
    Tap("GameSlotsUI", "Slot1/_saveButton");
    Tap(ReduceBalanceConfirmationPanel::kDefaultName, "Accept");
    // The price is taken once for the two tries: 60 - 26 = 34.
    EXPECT_EQ(balance().Balance().SoulCurrency, 34);
    EXPECT_EQ(Slots().AllSlots().size(), 2u);
}

TEST_F(GameSlotsUITest, ACreateWhoseStoresCannotBeWrittenKeepsItsSlotItsCardAndItsPrice) {
    auto& screen = Open(60);
    Tap("GameSlotsUI", "Slot0/_saveButton");
    // Here the slot is created and only writing the files fails. In contrast to a failing save
    // step, the souls are not given back.
    AtomicFile::InjectFault(AtomicFile::Fault::KillBeforeRename);
    ScopedLogCapture capture;
    Tap("GameSlotsUI", "Slot1/_saveButton");
    Tap(ReduceBalanceConfirmationPanel::kDefaultName, "Accept");
    EXPECT_TRUE(capture->Contains(LogLevel::Error, "Failed to save the state stores"));
    // The fault is set through a static function and outlasts the screen's work, so it is switched
    // off before the test ends.
    AtomicFile::InjectFault(AtomicFile::Fault::None);
    // The slot is listed and will be stored with the next save: it was paid for and has its card.
    EXPECT_EQ(Slots().AllSlots().size(), 2u);
    EXPECT_EQ(balance().Balance().SoulCurrency, 34);
    EXPECT_EQ(Cards(screen), (std::vector<std::string>{"filled", "filled", "<sprite=0>27"}));
}

TEST_F(GameSlotsUITest, SavingOverASlotAsksFirstAndRefreshesItsCard) {
    auto& screen = Open();
    Tap("GameSlotsUI", "Slot0/_saveButton");
    // A reference to the card itself: the checks below read the same object after the save and so
    // notice if it was replaced.
    const auto& card = *screen.SlotViews().at(0);
    // Copied, because the label's text changes with the save.
    const std::string created = card.DateText().Text();

    // Moves the clock from 9:00 to 11:00. Without this the new save would carry the same date text
    // and the comparison below could not tell them apart.
    wallClock->Advance(std::chrono::hours(2));
    Tap("GameSlotsUI", "Slot0/_saveButton");
    Tap(GameSlotsUI::kSaveConfirmation, "Decline");
    // Declining leaves the old date even though the clock has moved on.
    EXPECT_EQ(Slots().AllSlots()[0]->SaveDate(), created);

    Tap("GameSlotsUI", "Slot0/_saveButton");
    Tap(GameSlotsUI::kSaveConfirmation, "Accept");
    EXPECT_NE(Slots().AllSlots()[0]->SaveDate(), created);
    EXPECT_EQ(card.DateText().Text(), Slots().AllSlots()[0]->SaveDate());
    EXPECT_EQ(screen.SlotViews().at(0), &card);  // the card keeps its place
}

TEST_F(GameSlotsUITest, LoadingASlotAsksFirstThenLeavesTheMenus) {
    Open();
    Tap("GameSlotsUI", "Slot0/_saveButton");
    Tap("GameSlotsUI", "Slot0/_loadButton");
    // Closing the question loads nothing and keeps the screen open, so the second attempt starts
    // from the same card.
    Tap(GameSlotsUI::kLoadConfirmation, "Close");
    EXPECT_EQ(Probe().loads, 0);
    EXPECT_TRUE(Visible(GameSlotsUI::kName));

    Tap("GameSlotsUI", "Slot0/_loadButton");
    Tap(GameSlotsUI::kLoadConfirmation, "Accept");
    // Exactly one load for two attempts: only the accepted one reached the load step.
    EXPECT_EQ(Probe().loads, 1);
    EXPECT_FALSE(Visible(GameSlotsUI::kName));
    EXPECT_FALSE(Visible(MainMenuUI::kName));
}

TEST_F(GameSlotsUITest, WithAsManySlotsAsPlacesThereIsNoEmptyCard) {
    Start();
    // Four slots for three places. They are created through the service and not by taps, so the
    // screen has to be rendered by hand afterwards.
    for (int i = 0; i < 4; ++i) Run(Slots().CreateSlot("Test", "CH0"));
    auto& screen = *Ui().GetUI<GameSlotsUI>();
    Run(screen.Render());
    EXPECT_EQ(Cards(screen), (std::vector<std::string>{"filled", "filled", "filled", "filled"}));
}

}  // namespace
}  // namespace orvane
