/*
 * Checks which cards the chapter list shows and how stamps and side chapters are sold from it.
 * Card() and Cards() read the list as it stands, so the tests change states, balance or locale and
 * compare the names and kinds of the cards in order. Purchases start with a tap on a card or stamp
 * and are paid once the price panel is accepted; a refusal or a lack of souls leads to a popup
 * instead. The two tables of cases hide and show the menu before each comparison, so that the list
 * is built from the new state.
 */
#include "ChapterListFixture.h"

#include <functional>

#include "platform/engine/PlayerPrefs.h"

namespace orvane::chaptertest {
namespace {

using Cards = std::vector<std::string>;

class ChapterListTest : public ChapterListFixture {
protected:
    // The engine is up before each test body, but the menu is not shown: a test arranges its
    // states first and calls Show() itself.
    void SetUp() override { Start(); }
};

// One arrangement of chapter states and the whole list it must give. Here Cards is the vector
// type; inside a test body the same name finds the fixture's method, so Cards() there reads the
// list and does not make an empty vector.
struct StateCase {
    const char* what;
    std::function<void(ChapterListTest&)> arrange;
    Cards expected;
};

TEST_F(ChapterListTest, EachChapterGetsTheCardOfItsState) {
    const StateCase cases[] = {
        {"a fresh start: the first chapter is bought at once",
         [](ChapterListTest&) {},
         {"CH0 UnlockChapterUI", "CH1 LockChapterUI", "CH2 LockChapterUI", "CH3 LockChapterUI", "ComingSoon ComingSoonChapterUI"}},
        {"the first chapter in play",
         [](ChapterListTest& t) { t.states->SetChapterState(t.Get("CH0"), State::Playing); },
         {"CH0 PlayingChapterUI", "CH1 LockChapterUI", "CH2 LockChapterUI", "CH3 LockChapterUI", "ComingSoon ComingSoonChapterUI"}},
        {"the next chapter unlocked but not bought; its side chapter waits for its end",
         [](ChapterListTest& t) { t.Complete("CH0"); },
         {"CH0 CompletedChapterUI", "CH1 BuyChapterUI", "CH2 LockChapterUI", "CH3 LockChapterUI", "ComingSoon ComingSoonChapterUI"}},
        {"a bought chapter and the side chapter for sale",
         [](ChapterListTest& t) {
             // The order follows the story: completing CH0 puts CH1 up for sale, and completing
             // CH1 does the same for CH2 and for the side chapter CH1_side.
             t.Complete("CH0");
             t.Complete("CH1");
             t.states->BuyChapter(t.Get("CH2"));
         },
         {"CH0 CompletedChapterUI", "CH1 CompletedChapterUI", "CH1_side BuySideChapterUI", "CH2 UnlockChapterUI",
          "CH3 LockChapterUI", "ComingSoon ComingSoonChapterUI"}},
        {"a bought side chapter",
         [](ChapterListTest& t) {
             t.Complete("CH0");
             t.Complete("CH1");
             // Only the side chapter is bought here, so CH2 keeps its buy card: the two are sold
             // separately.
             t.states->BuyChapter(t.Get("CH1_side"));
         },
         {"CH0 CompletedChapterUI", "CH1 CompletedChapterUI", "CH1_side UnlockSideChapterUI", "CH2 BuyChapterUI",
          "CH3 LockChapterUI", "ComingSoon ComingSoonChapterUI"}},
        {"a side chapter in play and a stamp-only chapter for sale",
         [](ChapterListTest& t) {
             t.Complete("CH0");
             t.Complete("CH1");
             // The state is set directly, with no purchase before it, since the card depends on
             // the state alone.
             t.states->SetSideChapterState(t.Get("CH1_side"), State::Playing);
             t.Complete("CH2");
         },
         {"CH0 CompletedChapterUI", "CH1 CompletedChapterUI", "CH1_side PlayingSideChapterUI", "CH2 CompletedChapterUI",
          "CH3 BuyChapterUI", "ComingSoon ComingSoonChapterUI"}},
        {"a completed side chapter",
         [](ChapterListTest& t) {
             t.Complete("CH0");
             t.Complete("CH1");
             t.states->SetSideChapterState(t.Get("CH1_side"), State::Completed);
         },
         {"CH0 CompletedChapterUI", "CH1 CompletedChapterUI", "CH1_side CompletedSideChapterUI", "CH2 BuyChapterUI",
          "CH3 LockChapterUI", "ComingSoon ComingSoonChapterUI"}},
        {"a main chapter whose side chapter is still locked lists no side card",
         [](ChapterListTest& t) {
             t.Complete("CH0");
             t.Complete("CH1");
             // The lock has to come after CH1 is completed, because that completion puts the side
             // chapter up for sale and would undo an earlier lock.
             t.states->SetSideChapterState(t.Get("CH1_side"), State::Lock);
         },
         {"CH0 CompletedChapterUI", "CH1 CompletedChapterUI", "CH2 BuyChapterUI", "CH3 LockChapterUI",
          "ComingSoon ComingSoonChapterUI"}},
    };
    // The cases share one engine, so each round first brings all chapters to the same start:
    // everything locked except CH0, which is bought as in a new game. Without this the states of
    // one case would leak into the next.
    for (const auto& c : cases) {
        states->ResetAllChapters().Forget();
        for (const Chapter* chapter : states->AllChapters()) states->SetChapterState(*chapter, State::Lock);
        for (const Chapter* chapter : states->AllSideChapters()) states->SetSideChapterState(*chapter, State::Lock);
        states->SetChapterState(Get("CH0"), State::Unlock);
        c.arrange(*this);
        menu->Hide();
        menu->Show();
        EXPECT_EQ(Cards(), c.expected) << c.what;
    }
}

TEST_F(ChapterListTest, StampsAreOfferedOnTheirCardsWhileEitherIsForSale) {
    Complete("CH0");
    menu->Show();
    Settle();
    // The buy card offers both stamps of its chapter, with their prices.
    EXPECT_EQ(LabelOf("CH1", "_normalStampBuyUI/_priceTMP"), "10");
    // The prices come from the two collection files of CH1, 10 souls for the Normal stamp and 20
    // for the VIP one.
    EXPECT_EQ(LabelOf("CH1", "_VIPStampBuyUI/_priceTMP"), "20");

    // The menu stays open while the states change, so the checks below also show that the list
    // follows without being shown again.
    Complete("CH1");
    Complete("CH2");
    Settle();
    // The card is looked up on each call and not kept, so the answer comes from the list as it is
    // at that moment.
    auto stampsShown = [this](const std::string& id) { return Card(id)->Find("_stampsGroup")->IsActiveSelf(); };
    EXPECT_FALSE(stampsShown("CH0")) << "the first chapter never offers stamps";
    EXPECT_TRUE(stampsShown("CH1"));
    EXPECT_FALSE(Card("CH2")->Find("_VIPStampBuyUI")->IsActiveSelf()) << "a stamp without an asset is hidden";

    // The Normal stamp collected: the VIP one is still for sale, the Normal one no longer.
    ASSERT_TRUE(Tap("GameMenuUI", "CH1/_normalStampBuyUI"));
    // The two stamps use up the balance exactly: 30 - 10 = 20 here, then 20 - 20 = 0 for the VIP
    // one.
    ASSERT_TRUE(Tap("ReduceBalanceConfirmationPanel", "Accept"));
    EXPECT_EQ(balance->Balance().SoulCurrency, 20);
    EXPECT_EQ(collections->GetItemState("CH1", CollectionItemType::Normal), CollectionItemState::Unlock);
    EXPECT_TRUE(stampsShown("CH1"));
    EXPECT_FALSE(Card("CH1")->Find<Button>("_normalStampBuyUI")->IsInteractable());
    EXPECT_EQ(LabelOf("CH1", "_normalStampBuyUI/_priceTMP"), "(hidden)");

    ASSERT_TRUE(Tap("GameMenuUI", "CH1/_VIPStampBuyUI"));
    ASSERT_TRUE(Tap("ReduceBalanceConfirmationPanel", "Accept"));
    EXPECT_EQ(balance->Balance().SoulCurrency, 0);
    EXPECT_FALSE(stampsShown("CH1")) << "both collected: the group goes";
    EXPECT_TRUE(Popups().empty()) << "a completed chapter's stamp opens no popup";
}

TEST_F(ChapterListTest, AStampBuysTheChapterAtOnceAndARefusalOpensTheBigPopup) {
    Complete("CH0");
    menu->Show();
    Settle();
    ASSERT_TRUE(Tap("GameMenuUI", "CH1/_VIPStampBuyUI"));
    // Declining the price leaves the chapter and all 30 souls as they were and brings up the
    // popup, although the balance would have covered the 20.
    ASSERT_TRUE(Tap("ReduceBalanceConfirmationPanel", "Decline"));
    EXPECT_FALSE(states->IsChapterPurchased(Get("CH1")));
    EXPECT_EQ(Popups(), std::vector<std::string>{"BuyBig2"});
    EXPECT_EQ(balance->Balance().SoulCurrency, 30);
    EXPECT_FALSE(Tap("GameMenuUI", "CH1/_normalStampBuyUI")) << "the popup covers the list";
    ASSERT_TRUE(Tap(PopupService::kCanvasName, "BuyBig2/Close"));
    EXPECT_TRUE(Popups().empty());

    // With the popup closed the same tap gets through. One payment of 10 gives both the stamp and
    // the chapter, so the buy card turns into the card of a bought chapter.
    ASSERT_TRUE(Tap("GameMenuUI", "CH1/_normalStampBuyUI"));
    ASSERT_TRUE(Tap("ReduceBalanceConfirmationPanel", "Accept"));
    EXPECT_EQ(balance->Balance().SoulCurrency, 20);
    EXPECT_TRUE(states->IsChapterPurchased(Get("CH1")));
    EXPECT_EQ(Cards()[1], "CH1 UnlockChapterUI");
    EXPECT_EQ(collections->GetItemState("CH1", CollectionItemType::Normal), CollectionItemState::Unlock);
}

TEST_F(ChapterListTest, ASideChapterIsBoughtForItsPriceOrOpensTheSmallPopup) {
    Complete("CH0");
    Complete("CH1");
    menu->Show();
    // 30 - 25 leaves 5 souls, too few for the price of 10, so the tap goes straight to the popup
    // without the price panel.
    balance->ReduceBalance(Price(CurrencyType::SoulCurrency, 25));
    ASSERT_TRUE(Tap("GameMenuUI", "CH1_side"));
    EXPECT_EQ(Popups(), std::vector<std::string>{"BuySmall2"}) << "5 souls do not pay 10";
    ASSERT_TRUE(Tap(PopupService::kCanvasName, "BuySmall2/Close"));
    // 5 + 5 = 10 is exactly the price, which has to be enough and leaves a balance of 0.
    balance->IncreaseBalance(Price(CurrencyType::SoulCurrency, 5));
    ASSERT_TRUE(Tap("GameMenuUI", "CH1_side"));
    ASSERT_TRUE(Tap("ReduceBalanceConfirmationPanel", "Accept"));
    EXPECT_EQ(balance->Balance().SoulCurrency, 0);
    // Index 2 is the side chapter, because it is listed right after its main chapter: CH0, CH1,
    // CH1_side.
    EXPECT_EQ(Cards()[2], "CH1_side UnlockSideChapterUI");
}

// A locale and the cards that remain in it while the chapter states stay the same.
struct LocaleCase {
    const char* locale;
    Cards expected;
};

TEST_F(ChapterListTest, OutsideRussianAChapterIsListedOnlyWithItsScriptTranslated) {
    // German has every script but the side chapter's; French only the first chapter's.
    for (const char* script : {"CH0", "CH1", "CH2", "CH3"}) Write(std::string("text/de/Scripts/") + script + ".json", R"({"l001": "Zeile"})");
    // Russian gets no script texts at all and must still list everything, while the fixture has
    // written the English ones for all five chapters.
    Write("text/fr/Scripts/CH0.json", R"({"l001": "ligne"})");
    Complete("CH0");
    Complete("CH1");
    states->BuyChapter(Get("CH1_side"));
    // With these states the full list has six cards. German loses the side chapter, and its
    // closing card has no timer; French keeps only CH0 and has no closing card either.
    const LocaleCase cases[] = {
        {"ru", {"CH0 CompletedChapterUI", "CH1 CompletedChapterUI", "CH1_side UnlockSideChapterUI", "CH2 BuyChapterUI",
                "CH3 LockChapterUI", "ComingSoon ComingSoonChapterUI"}},
        {"en", {"CH0 CompletedChapterUI", "CH1 CompletedChapterUI", "CH1_side UnlockSideChapterUI", "CH2 BuyChapterUI",
                "CH3 LockChapterUI", "ComingSoon ComingSoonChapterUI"}},
        {"de", {"CH0 CompletedChapterUI", "CH1 CompletedChapterUI", "CH2 BuyChapterUI", "CH3 LockChapterUI",
                "ComingSoon ComingSoonChapterUI (no timer)"}},
        {"fr", {"CH0 CompletedChapterUI"}},
    };
    for (const auto& c : cases) {
        // The switch has to finish before the menu is shown, since the list is filtered by the
        // texts of the selected locale.
        Run(Engine::GetService<LocalizationManager>().SelectLocaleAsync(c.locale));
        menu->Hide();
        menu->Show();
        EXPECT_EQ(Cards(), c.expected) << c.locale;
    }
}

}  // namespace
}  // namespace orvane::chaptertest
