// Paid, outfit-paid, ad-gated and characteristic choices: their templates, prices and ids, buying
// once for every playthrough, the ad dialog, what the global store holds after a paid click, and
// the analytics of what was picked.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/BalanceConfiguration.h"
#include "core/BalanceService.h"
#include "core/ReduceBalanceConfirmationPanel.h"
#include "monetization/MonetizationEvents.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/vn/UIManager.h"
#include "platform/vn/actors/ChoiceButtonTemplates.h"
#include "platform/vn/actors/ChoiceHandlerManager.h"
#include "platform/vn/actors/CharacterManager.h"
#include "platform/vn/actors/TextPrinterManager.h"
#include "story/AdsChoiceHandlerButton.h"
#include "story/AnalyticChoiceHandlerPanel.h"
#include "story/ChoiceAdUI.h"
#include "story/DressPaidChoiceHandlerButton.h"
#include "story/PaidChoiceHandlerButton.h"
#include "story/PaidChoicesService.h"
#include "story/commands/ChoiceCommand.h"
#include "story/commands/StoryCommandsFixture.h"

namespace orvane {
namespace {

// Each row sets the inputs that compete. An ad beats everything, paid beats a characteristic, and
// a characteristic of 1, 2 or 3 beats the explicit button. Other characteristic values, such as 4
// or 1.5, are ignored and the given button stays.
TEST(ChoiceButtonPathsTest, AdWinsOverPaidOverCharacteristicOverAnExplicitButton) {
    struct Case {
        const char* name;
        std::string button;
        std::optional<double> characteristic;
        bool paid;
        bool ad;
        std::string expected;
    };
    const std::string engine = ChoiceState::kDefaultButtonPath;
    const std::vector<Case> cases = {
        {"nothing set", engine, std::nullopt, false, false, engine},
        {"an explicit button", "UI/Buttons/Fancy", std::nullopt, false, false, "UI/Buttons/Fancy"},
        {"char 1", "UI/Buttons/Fancy", 1, false, false, "UI/Buttons/Char1"},
        {"char 3", engine, 3, false, false, "UI/Buttons/Char3"},
        {"char 4 keeps the button", engine, 4, false, false, engine},
        {"char 1.5 keeps the button", engine, 1.5, false, false, engine},
        {"char 2 and paid", engine, 2, true, false, "UI/Buttons/PaidChoice"},
        {"paid and ad", engine, std::nullopt, true, true, "UI/Buttons/AdsChoice"},
        {"ad over char and button", "UI/Buttons/Fancy", 1, false, true, "UI/Buttons/AdsChoice"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ChoiceButtonPaths::Choose(c.button, c.characteristic, c.paid, c.ad), c.expected) << c.name;
    }
}

// The product is rounded up to a whole unit: 5 x 1.5 = 7.5 becomes 8, and 3 x 0.1 = 0.3 becomes 1,
// so a small cost is never free unless the choice price itself is 0. The currency type is carried
// over, and it selects both the sprite and the format: 90 of the time currency reads 01:30.
TEST(PaidChoicePriceTest, CostTimesTheChoicePriceRoundedUp) {
    struct Case {
        Price choicePrice;
        float cost;
        int expected;
        std::string text;
    };
    const std::vector<Case> cases = {
        {{CurrencyType::SoulCurrency, 10}, 1.0f, 10, "<sprite=0>-10"},
        {{CurrencyType::SoulCurrency, 5}, 1.5f, 8, "<sprite=0>-8"},
        {{CurrencyType::SoulCurrency, 3}, 0.1f, 1, "<sprite=0>-1"},
        {{CurrencyType::SoulCurrency, 10}, 1.5f, 15, "<sprite=0>-15"},
        {{CurrencyType::SoulCurrency, 0}, 2.0f, 0, "<sprite=0>-0"},
        {{CurrencyType::TimeCurrency, 60}, 1.5f, 90, "<sprite=1>-01:30"},
    };
    for (const auto& c : cases) {
        const Price price = PaidChoiceHandlerButton::PriceFor(c.choicePrice, c.cost);
        EXPECT_EQ(price.type, c.choicePrice.type);
        EXPECT_EQ(price.value, c.expected) << c.choicePrice.value << " x " << c.cost;
        EXPECT_EQ(PaidChoiceHandlerButton::PriceText(price), c.text);
    }
}

// The three parts are joined with bars and are not checked: an empty chapter leaves a leading bar.
TEST(PaidChoiceIdTest, ChapterGroupAndAnalyticIdInLowerCase) {
    struct Case {
        const char* chapter;
        const char* group;
        const char* analyticId;
        const char* expected;
    };
    const std::vector<Case> cases = {
        {"CH3", "Trust", "Lie", "ch3|trust|lie"},
        {"ch2", "Door", "OPEN", "ch2|door|open"},
        {"", "Trust", "Lie", "|trust|lie"},
        {"CH1", "Письмо", "Give", "ch1|Письмо|give"},  // only ASCII letters are folded
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PaidChoicesService::ChoiceId(c.chapter, c.group, c.analyticId), c.expected) << c.expected;
    }
}

// A chapter CH3 with a paid choice of cost 1.5 at a choice price of 10 souls, an ad-gated one, a
// plain one and an outfit-paid one of cost 1; a bought id is shared by every script of the chapter.
class PaidChoicesTest : public testing::StoryCommandsFixture {
protected:
    // The last choice has neither a paid flag nor a cost; its button path alone makes it an
    // outfit-paid one. The paid choice costs 15 souls (10 x 1.5) and the outfit 10. The line after
    // the menu gives the script something to go on to once a choice is picked.
    static constexpr const char* kMenu =
        "@choice \"Buy\" group:Trust analid:Lie paid:true cost:1.5 #c1\n"
        "@choice \"Watch\" group:Trust analid:Ad ad:true #c2\n"
        "@choice \"Plain\" group:Trust analid:Plain char:2 #c3\n"
        "@choice \"Dress\" group:Look analid:Red button:UI/Buttons/DressPaidChoice #c4\n"
        "After the menu. #l1\n";

    // WithServices is evaluated as the argument of the base constructor, so everything is
    // registered before the base fixture is built. It has to be static, as no member of this class
    // exists yet.
    PaidChoicesTest() : StoryCommandsFixture(WithServices()) {}

    static LocalAdsSdk::Settings WithServices() {
        Engine::AddBuiltInService<CharacterManager>();
        Engine::AddBuiltInService<TextPrinterManager, CharacterManager>();
        Engine::AddBuiltInService<ChoiceButtonTemplates>();
        Engine::AddBuiltInService<ChoiceHandlerManager, ChoiceButtonTemplates>();
        Engine::AddBuiltInService<UIManager>();
        Engine::AddService<BalanceService>();
        Engine::AddService<PaidChoicesService, ChoiceButtonTemplates>();
        // As the game does: every choice handler reports its picks to analytics.
        Engine::AddPreInitializationTask([]() -> Task<> {
            AnalyticChoiceHandlerPanel::Install(Engine::GetService<ChoiceHandlerManager>(), Engine::GetService<ChoiceButtonTemplates>());
            co_return;
        });
        UIManager::AddUI<ChoiceAdUI>(ChoiceAdUI::kName);
        UIManager::AddUI<ReduceBalanceConfirmationPanel>(ReduceBalanceConfirmationPanel::kDefaultName);
        return ReadyAds();  // the balance keeps its defaults: 30 souls, a choice price of 10
    }

    // Plays the menu as the chapter CH3 (or another script of it) up to the offered choices.
    void OfferMenu(const std::string& script = "CH3") {
        WriteScript(script, kMenu);
        Run(chapters().Load(script));
        for (int frame = 0; frame < 60 && handler().GetChoices().size() < 4; ++frame) loop.Advance();
        ASSERT_EQ(handler().GetChoices().size(), 4u);
    }
    // Finds a button through the analytic id of its choice, since ids of choices are given out at
    // run time. It throws when there is none, which fails the test instead of handing back a bad
    // reference. The reference does not survive a Restart.
    ChoiceButton& ButtonOf(const char* analyticId) {
        for (auto* button : handler().Buttons()) {
            auto* choice = handler().TryGetChoice(button->ChoiceId());
            if (choice && choice->extensions.value("analid", "") == analyticId) return *button;
        }
        throw std::invalid_argument(std::string("no button for ") + analyticId);
    }
    // The extra frame lets work that the click started on the loop take effect before the test
    // looks.
    void Tap(const char* analyticId) {
        ButtonOf(analyticId).Click();
        loop.Advance();
    }

    std::optional<PaidChoicesService::GlobalState> SavedChoices() {
        auto store = SavedGlobal();
        if (!store) return std::nullopt;
        return store->TryGetRecord<PaidChoicesService::GlobalState>();
    }
    std::optional<Balance> SavedBalance() {
        auto store = SavedGlobal();
        if (!store) return std::nullopt;
        return store->TryGetRecord<Balance>(BalanceService::kInstanceKey);
    }
    // Reads the global store back from disk into a fresh object, so the caller sees what a new
    // process would find and not the live services. Empty until the file has been written.
    std::optional<StateStore> SavedGlobal() {
        const auto file = SaveFolder() / StateManager::kGlobalFile;
        if (!std::filesystem::exists(file)) return std::nullopt;
        StateStore store(StoreKind::Global);
        store.LoadJson(nlohmann::json::parse(ReadFile(file)));
        return store;
    }
    // Stands for closing and reopening the game: pending work is settled first, then the engine is
    // torn down and built again over the same save folder. Buttons and services held from before
    // are gone, so tests fetch them anew and call FollowPicks again.
    void Restart() {
        Settle();
        Engine::Destroy();
        Run(Engine::InitializeAsync());
        loop.Advance(3);
    }

    // These look the service up on each call and keep nothing, so they stay right across a
    // Restart.
    static ChoiceHandlerActor& handler() { return Engine::GetService<ChoiceHandlerManager>().DefaultHandler(); }
    static BalanceService& balance() { return Engine::GetService<BalanceService>(); }
    static PaidChoicesService& paid() { return Engine::GetService<PaidChoicesService>(); }
    static ChoiceAdUI& adDialog() { return *Engine::GetService<UIManager>().GetUI<ChoiceAdUI>(); }

    std::vector<std::string> picked;
    Subscription pickedSubscription;
    // Empties the list and subscribes to the current handler. It has to be repeated after a
    // Restart, as the earlier subscription belongs to a handler that no longer exists.
    void FollowPicks() {
        picked.clear();
        pickedSubscription = handler().ChoicePicked().Subscribe(
            [this](const ChoiceState& choice) { picked.push_back(choice.extensions.value("analid", "")); });
    }
};

TEST_F(PaidChoicesTest, EachChoiceGetsItsTemplate) {
    OfferMenu();
    EXPECT_NE(dynamic_cast<PaidChoiceHandlerButton*>(&ButtonOf("Lie")), nullptr);
    EXPECT_NE(dynamic_cast<AdsChoiceHandlerButton*>(&ButtonOf("Ad")), nullptr);
    // The menu gives this choice char:2 and no paid or ad flag, so the characteristic picks the
    // template.
    EXPECT_EQ(ButtonOf("Plain").Name(), "Char2");
    EXPECT_NE(dynamic_cast<DressPaidChoiceHandlerButton*>(&ButtonOf("Red")), nullptr);
}

// The first purchase takes 15 of the 30 souls. The second half plays a differently named script
// after a restart, which shows that the purchase was saved and that its id does not depend on the
// script's full name.
TEST_F(PaidChoicesTest, APaidChoiceIsBoughtOnceAndFreeInEveryLaterPlaythrough) {
    OfferMenu();
    FollowPicks();
    auto& button = dynamic_cast<PaidChoiceHandlerButton&>(ButtonOf("Lie"));
    EXPECT_EQ(button.CurrentPrice().value, 15);
    EXPECT_FALSE(button.IsBought());
    Tap("Lie");
    EXPECT_EQ(picked, std::vector<std::string>{"Lie"});
    EXPECT_EQ(balance().Balance().SoulCurrency, 15);
    EXPECT_EQ(paid().PurchasedChoices(), std::vector<std::string>{"ch3|trust|lie"});

    // Another script of the same chapter, after a restart: bought, free, and nothing taken.
    Restart();
    OfferMenu("CH3-Replay");
    FollowPicks();
    auto& again = dynamic_cast<PaidChoiceHandlerButton&>(ButtonOf("Lie"));
    EXPECT_TRUE(again.IsBought());
    EXPECT_EQ(again.CurrentPrice().value, 0);
    Tap("Lie");
    EXPECT_EQ(picked, std::vector<std::string>{"Lie"});
    EXPECT_EQ(balance().Balance().SoulCurrency, 15);
    EXPECT_EQ(paid().PurchasedChoices(), std::vector<std::string>{"ch3|trust|lie"});
}

// The buy-choice event goes out when the choice shows unaffordable and again at each such click.
TEST_F(PaidChoicesTest, TooFewSoulsPicksNothingTakesNothingAndRaisesTheBuyChoiceEvent) {
    std::vector<MonetizationEventEnum> events;
    // Subscribed before the menu is offered, because the first event is raised while the choice is
    // being shown.
    auto listening = MonetizationEvents::Raised().Subscribe([&](MonetizationEventEnum event) { events.push_back(event); });
    // Leaves 10 of 30 souls, less than the price of 15.
    balance().ReduceBalance(Price(CurrencyType::SoulCurrency, 20));
    OfferMenu();
    EXPECT_EQ(events, std::vector<MonetizationEventEnum>{MonetizationEventEnum::InsufficientBalanceBuyChoice});
    FollowPicks();
    Tap("Lie");
    Tap("Lie");
    EXPECT_TRUE(picked.empty());
    EXPECT_EQ(balance().Balance().SoulCurrency, 10);
    EXPECT_TRUE(paid().PurchasedChoices().empty());
    EXPECT_EQ(handler().GetChoices().size(), 4u);
    // One event from showing the choice and one from each of the two clicks.
    EXPECT_EQ(events, std::vector<MonetizationEventEnum>(3, MonetizationEventEnum::InsufficientBalanceBuyChoice));
}

TEST_F(PaidChoicesTest, AnAffordablePaidChoiceRaisesNoEvent) {
    std::vector<MonetizationEventEnum> events;
    auto listening = MonetizationEvents::Raised().Subscribe([&](MonetizationEventEnum event) { events.push_back(event); });
    OfferMenu();
    // 30 souls cover the price of 15, so neither showing nor clicking may raise an event.
    Tap("Lie");
    EXPECT_TRUE(events.empty());
}

// A kill at any moment after the click finds the lower balance and the bought choice together:
// the one save that the payment starts carries both. The same for the paid and the outfit-paid button.
struct PaidClick {
    // The analytic id finds the button; the choice id is its stored form, in lower case.
    const char* analyticId;
    const char* choiceId;
    // What is left of the starting 30 souls.
    int soulsAfter;
};

class PaidClickSaveTest : public PaidChoicesTest, public ::testing::WithParamInterface<PaidClick> {};

TEST_P(PaidClickSaveTest, TheGlobalStoreWrittenAtAPaidClickHoldsBothOrNeither) {
    const PaidClick c = GetParam();
    OfferMenu();
    // Lets earlier saves finish, so that a write seen after the click comes from the click.
    Settle();
    // True when the file shows both the purchase and the lower balance, or neither. One without
    // the other would mean a player who paid for nothing or got the choice for free. A missing
    // file or record counts as neither.
    auto consistent = [&] {
        auto choices = SavedChoices();
        auto saved = SavedBalance();
        const bool bought = choices && choices->PurchasedChoices == std::vector<std::string>{c.choiceId};
        const bool paidFor = saved && saved->SoulCurrency == c.soulsAfter;
        return bought == paidFor;
    };
    EXPECT_TRUE(consistent());
    // Clicks directly and not through Tap, which would advance a frame before the first check.
    ButtonOf(c.analyticId).Click();
    for (int frame = 0; frame < 30; ++frame) {
        EXPECT_TRUE(consistent()) << "frame " << frame;
        // Waits for background work, so a save begun in this frame is on disk before the next
        // check and no intermediate state slips by.
        MainThread::JoinWorkers();
        loop.Advance();
    }
    // Without these last checks the test would also pass if nothing were ever saved, since
    // "neither" is consistent.
    ASSERT_TRUE(SavedChoices().has_value());
    EXPECT_EQ(SavedChoices()->PurchasedChoices, std::vector<std::string>{c.choiceId});
    EXPECT_EQ(SavedBalance()->SoulCurrency, c.soulsAfter);
}

// 30 - 15 = 15 for the paid button and 30 - 10 = 20 for the outfit.
INSTANTIATE_TEST_SUITE_P(Buttons, PaidClickSaveTest,
                         ::testing::Values(PaidClick{"Lie", "ch3|trust|lie", 15}, PaidClick{"Red", "ch3|look|red", 20}));

// The older key is the bare analytic id, without chapter or group. By the time the menu is offered
// the purchase has moved to the current id and the key is gone, so it cannot be taken over a
// second time.
TEST_F(PaidChoicesTest, AChoiceBoughtUnderTheOlderSchemeIsTakenOverAndItsKeyDeleted) {
    PlayerPrefs::SetString("Lie", "1");
    OfferMenu();
    auto& button = dynamic_cast<PaidChoiceHandlerButton&>(ButtonOf("Lie"));
    EXPECT_TRUE(button.IsBought());
    EXPECT_FALSE(PlayerPrefs::HasKey("Lie"));
    EXPECT_EQ(paid().PurchasedChoices(), std::vector<std::string>{"ch3|trust|lie"});
}

// The compensation happens while the engine starts, so the keys are set before the Restart.
// Together they add 45 souls to the starting 30. Deleting the keys is what keeps the second
// Restart from paying again: the balance stays at 75.
TEST_F(PaidChoicesTest, OlderPackKeysAreCompensatedOnceEach) {
    Engine::GetConfiguration<BalanceConfiguration>().PriceChoice = Price(CurrencyType::SoulCurrency, 5);
    PlayerPrefs::SetInt("Tovren.", 1);
    PlayerPrefs::SetInt("Agree.", 1);
    Restart();
    EXPECT_EQ(balance().Balance().SoulCurrency, 30 + 25 + 20);
    EXPECT_FALSE(PlayerPrefs::HasKey("Tovren."));
    EXPECT_FALSE(PlayerPrefs::HasKey("Agree."));
    Restart();
    EXPECT_EQ(balance().Balance().SoulCurrency, 75);
}

// New ids are built in lower case, so an id stored in mixed case would never match unless the load
// folds it. The state is handed to the service directly, without a file or a restart.
TEST_F(PaidChoicesTest, StoredIdsInMixedCaseMatchAfterTheLoad) {
    StateStore store(StoreKind::Global);
    store.SetRecord(PaidChoicesService::GlobalState{{"CH3|Trust|LIE"}});
    paid().LoadServiceState(store);
    EXPECT_TRUE(paid().HasChoice("ch3|trust|lie"));
}

// Both parameters go into the purchase id and the analytics, so a choice lacking either is refused
// with an error. When both are missing, the group is the one reported, as the third row shows.
TEST_F(PaidChoicesTest, AChoiceWithoutGroupOrAnalyticIdIsNotOffered) {
    struct Case {
        const char* line;
        const char* error;
    };
    const std::vector<Case> cases = {
        {"@choice \"A\" analid:A #c1\n", ChoiceCommand::kMissingGroup},
        {"@choice \"A\" group:G #c1\n", ChoiceCommand::kMissingAnalyticId},
        {"@choice \"A\" #c1\n", ChoiceCommand::kMissingGroup},
    };
    int played = 0;
    for (const auto& c : cases) {
        // A capture per row, so an error logged by an earlier row cannot satisfy this one.
        ScopedLogCapture capture;
        PlayChapter("CH3-" + std::to_string(++played), c.line);
        EXPECT_TRUE(handler().GetChoices().empty()) << c.line;
        EXPECT_TRUE(capture->ContainsSubstring(LogLevel::Error, c.error)) << c.line;
    }
}

// The ad stand-in's video is skipped (no reward) until the player watches it through.
TEST_F(PaidChoicesTest, AnAdGatedChoiceUnlocksOnlyOnTheAdsRewardAndTwoTapsPickItOnce) {
    // With this set, the first video closes without its reward, and the choice must stay locked.
    adsSdk->GetSettings().userSkipsRewarded = true;
    OfferMenu();
    FollowPicks();
    Tap("Ad");
    Tap("Ad");  // while the dialog is open
    ASSERT_TRUE(adDialog().IsVisible());
    adDialog().YesButton().Click();
    loop.AdvanceSeconds(3);  // started, closed without its reward
    EXPECT_TRUE(picked.empty());
    EXPECT_TRUE(adDialog().IsVisible()) << "asks again";

    // From here the video is watched to the end. The second wait gives it time to load before Yes
    // is pressed again.
    adsSdk->GetSettings().userSkipsRewarded = false;
    loop.AdvanceSeconds(1);  // the next video loads
    adDialog().YesButton().Click();
    loop.AdvanceSeconds(3);
    // One entry, although the choice was tapped twice and Yes was pressed twice.
    EXPECT_EQ(picked, std::vector<std::string>{"Ad"});
    EXPECT_FALSE(adDialog().IsVisible());
}

// Refusing the ad is not a pick: the menu stays up and another choice can still be taken.
TEST_F(PaidChoicesTest, NoInTheAdDialogLeavesTheChoiceToPick) {
    OfferMenu();
    FollowPicks();
    Tap("Ad");
    adDialog().NoButton().Click();
    loop.Advance();
    EXPECT_FALSE(adDialog().IsVisible());
    EXPECT_TRUE(picked.empty());
    Tap("Plain");
    EXPECT_EQ(picked, std::vector<std::string>{"Plain"});
}

// The outfit variant: a paid look with its price until bought, the free look after, and silence
// (no pick, no event) when the wallet cannot pay.
TEST_F(PaidChoicesTest, TheOutfitChoiceShowsItsPaidLookUntilBoughtAndTheFreeLookAfter) {
    OfferMenu();
    FollowPicks();
    auto& dress = dynamic_cast<DressPaidChoiceHandlerButton&>(ButtonOf("Red"));
    EXPECT_EQ(dress.CurrentPrice().value, 10);
    // Unlike the paid button's text, this label carries no sprite tag.
    EXPECT_EQ(dress.PriceLabel().Text(), "-10");
    // The button's target graphic has to move together with the look that is shown, otherwise the
    // button would react through a hidden one.
    EXPECT_EQ(dress.TargetGraphic(), &dress.PaidLook());
    EXPECT_TRUE(dress.PaidLook().IsActiveSelf());
    EXPECT_FALSE(dress.FreeLook().IsActiveSelf());
    Tap("Red");
    EXPECT_EQ(picked, std::vector<std::string>{"Red"});
    EXPECT_EQ(balance().Balance().SoulCurrency, 20);

    Restart();
    OfferMenu("CH3-Replay");
    FollowPicks();
    auto& again = dynamic_cast<DressPaidChoiceHandlerButton&>(ButtonOf("Red"));
    // The id ch3|look|red was saved by the first script, so the price drops to 0, the looks swap,
    // and the second tap leaves the balance at 20.
    EXPECT_TRUE(again.IsBought());
    EXPECT_EQ(again.CurrentPrice().value, 0);
    EXPECT_EQ(again.TargetGraphic(), &again.FreeLook());
    EXPECT_TRUE(again.FreeLook().IsActiveSelf());
    EXPECT_FALSE(again.PaidLook().IsActiveSelf());
    Tap("Red");
    EXPECT_EQ(picked, std::vector<std::string>{"Red"});
    EXPECT_EQ(balance().Balance().SoulCurrency, 20);
}

TEST_F(PaidChoicesTest, AnOutfitChoiceTheWalletCannotPayDoesNothingAndRaisesNothing) {
    std::vector<MonetizationEventEnum> events;
    auto listening = MonetizationEvents::Raised().Subscribe([&](MonetizationEventEnum event) { events.push_back(event); });
    // Leaves 5 souls, too few for the outfit at 10 and for the paid choice at 15.
    balance().ReduceBalance(Price(CurrencyType::SoulCurrency, 25));
    OfferMenu();
    const std::vector<MonetizationEventEnum> paidChoiceOnly{MonetizationEventEnum::InsufficientBalanceBuyChoice};
    EXPECT_EQ(events, paidChoiceOnly);  // the paid choice beside it tells of its own shortage
    FollowPicks();
    Tap("Red");
    EXPECT_TRUE(picked.empty());
    // Still the single event from showing the menu: the tap on the outfit added none.
    EXPECT_EQ(events, paidChoiceOnly);
    EXPECT_EQ(balance().Balance().SoulCurrency, 5);
    EXPECT_TRUE(paid().PurchasedChoices().empty());
}

// Time is formatted as on the paid button, 90 as 01:30, but neither currency gets a sprite.
TEST(DressPaidChoicePriceTextTest, SoulsAndTime) {
    EXPECT_EQ(DressPaidChoiceHandlerButton::PriceText(Price(CurrencyType::SoulCurrency, 8)), "-8");
    EXPECT_EQ(DressPaidChoiceHandlerButton::PriceText(Price(CurrencyType::TimeCurrency, 90)), "-01:30");
}

// Only a pick goes out, with the chapter being played, the choice's group and its analytic id.
TEST_F(PaidChoicesTest, EveryPickReachesAnalyticsWithChapterGroupAndAnalyticId) {
    // 5 souls remain, so the paid choice at 15 is refused further down.
    balance().ReduceBalance(Price(CurrencyType::SoulCurrency, 25));
    OfferMenu();
    // Returns the events sent after a given count, which leaves out those from the start of the
    // engine and the loading of the chapter. The count is therefore taken after OfferMenu, both
    // times.
    auto sentSince = [this](size_t from) {
        auto sent = SentEvents();
        return std::vector<std::string>(sent.begin() + static_cast<std::ptrdiff_t>(from), sent.end());
    };
    size_t from = SentEvents().size();
    Tap("Lie");  // cannot be paid: not picked
    Tap("Plain");
    EXPECT_EQ(sentSince(from), std::vector<std::string>{R"(story_choice(chapter: "CH3", choice_group: "Trust", choice: "Plain"))"});

    // The event names the script as played, CH3-B, whereas purchase ids shorten it to ch3.
    OfferMenu("CH3-B");
    from = SentEvents().size();
    // Goes straight to the handler, with no ad dialog in between. The event still goes out, so
    // reporting hangs on the pick itself and not on the button's click.
    ASSERT_TRUE(handler().HandleChoice(ButtonOf("Ad").ChoiceId()));  // picked without its button, as the headless `choose` may
    EXPECT_EQ(sentSince(from), std::vector<std::string>{R"(story_choice(chapter: "CH3-B", choice_group: "Trust", choice: "Ad"))"});
}

}  // namespace
}  // namespace orvane
