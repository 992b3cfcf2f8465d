/*
 * Exercises a wallet of souls and seconds: direct changes, payments that ask the player, and
 * loading from the stored state. The fixture starts an engine with given defaults, and the tests
 * then compare the wallet, the count of announcements, the stored record and the log. Soul
 * payments stay pending until a tap, a hidden dialog, a cancelled token or a shutdown answers
 * them, while time is taken at once. Mind the argument order: Start and Wallet take souls first,
 * whereas Balance and Offer take seconds first. Three tables of cases drive the parameterised
 * tests, and the remaining tests cover sequences that a table cannot express.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/BalanceService.h"
#include "core/ReduceBalanceConfirmationPanel.h"
#include "monetization/OfferData.h"
#include "platform/engine/Log.h"
#include "platform/tasks/CancellationToken.h"
#include "platform/vn/Engine.h"
#include "platform/vn/LocalizationManager.h"
#include "platform/vn/TextManager.h"
#include "platform/vn/UIManager.h"
#include "BalanceTestFixture.h"

namespace orvane::balancetest {

using Result = AsyncConfirmationPanel::Result;
using Lines = std::vector<LogLine>;
using Shortage = std::pair<CurrencyType, int>;

// Does not check the value, so the cases can build zero and negative prices.
Price Souls(int value) { return Price(CurrencyType::SoulCurrency, value); }
Price Seconds(int value) { return Price(CurrencyType::TimeCurrency, value); }
// The ID is repeated in the log lines expected for refused offers, so changing it here means
// changing those texts too.
OfferData Offer(int seconds, int souls) {
    OfferData offer;
    offer.ID = "visual.novel.orvane.test.pack";
    offer.Time = seconds;
    offer.Souls = souls;
    return offer;
}

class BalanceServiceTest : public testing::BalanceFixture {};

// --- Every way the wallet changes, from 20 souls and 600 s -----------------------------------

struct ChangeCase {
    // Becomes the last part of the GoogleTest name, so it must be unique in its table and hold
    // only letters, digits and underscores.
    const char* name;
    std::function<void(BalanceService&)> change;
    // Seconds first, then souls.
    Balance after;
    bool accepted;  // saved and announced
    // The complete log of the change in order; an additional line fails the case too.
    Lines lines;
};

class BalanceChangeTest : public BalanceServiceTest, public ::testing::WithParamInterface<ChangeCase> {};

TEST_P(BalanceChangeTest, ChecksThenChangesSavesAndAnnounces) {
    const ChangeCase& c = GetParam();
    Start(20, 600);
    // Opened after Start(), so the exact comparison below sees only lines written by the change
    // itself.
    ScopedLogCapture capture;

    c.change(balance());

    EXPECT_EQ(balance().Balance(), c.after);
    EXPECT_EQ(capture->Lines(), c.lines);
    // One announcement for an accepted change, even when an offer credits both currencies. The
    // announcement made by the load in Start() is not part of this count.
    EXPECT_EQ(changes, c.accepted ? 1 : 0);
    // A fresh installation has nothing stored until the first accepted change saves it.
    EXPECT_EQ(Stored(), c.accepted ? std::optional<Balance>(c.after) : std::nullopt);
}

// Cast from a number to reach the handling of a currency that is neither souls nor time.
const CurrencyType kOtherCurrency = static_cast<CurrencyType>(7);

// Acceptance is not the same as a changed amount: a price of zero is warned about yet saved and
// announced, while an offer of zero is refused. OfferWithBoth gives 600 + 840 = 1440 seconds and
// 20 + 600 = 620 souls. An offer with one negative part is refused as a whole, so the 300 seconds
// of OfferWithNegativeSouls are not credited.
INSTANTIATE_TEST_SUITE_P(
    Changes, BalanceChangeTest,
    ::testing::Values(
        ChangeCase{"IncreaseSouls", [](BalanceService& b) { b.IncreaseBalance(Souls(5)); }, Balance{600, 25}, true, {}},
        ChangeCase{"IncreaseTime", [](BalanceService& b) { b.IncreaseBalance(Seconds(60)); }, Balance{660, 20}, true, {}},
        ChangeCase{"IncreaseZero", [](BalanceService& b) { b.IncreaseBalance(Souls(0)); }, Balance{600, 20}, true,
                   {{LogLevel::Warning, "Price with zero value"}}},
        ChangeCase{"IncreaseNegative", [](BalanceService& b) { b.IncreaseBalance(Souls(-1)); }, Balance{600, 20},
                   false, {{LogLevel::Error, "Price with negative value"}}},
        ChangeCase{"IncreaseOtherCurrency", [](BalanceService& b) { b.IncreaseBalance(Price(kOtherCurrency, 5)); },
                   Balance{600, 20}, true, {}},
        ChangeCase{"ReduceSouls", [](BalanceService& b) { b.ReduceBalance(Souls(15)); }, Balance{600, 5}, true, {}},
        // The deduction itself never tests the funds.
        ChangeCase{"ReduceBeyondTheWallet", [](BalanceService& b) { b.ReduceBalance(Souls(25)); }, Balance{600, -5},
                   true, {}},
        ChangeCase{"ReduceZero", [](BalanceService& b) { b.ReduceBalance(Seconds(0)); }, Balance{600, 20}, true,
                   {{LogLevel::Warning, "Price with zero value"}}},
        ChangeCase{"ReduceNegative", [](BalanceService& b) { b.ReduceBalance(Seconds(-60)); }, Balance{600, 20}, false,
                   {{LogLevel::Error, "Price with negative value"}}},
        ChangeCase{"ResetSouls", [](BalanceService& b) { b.ResetCurrency(CurrencyType::SoulCurrency); },
                   Balance{600, 0}, true, {}},
        ChangeCase{"OfferWithBoth", [](BalanceService& b) { b.IncreaseBalance(Offer(840, 600)); }, Balance{1440, 620},
                   true, {}},
        ChangeCase{"OfferOfTimeOnly", [](BalanceService& b) { b.IncreaseBalance(Offer(300, 0)); }, Balance{900, 20},
                   true, {}},
        ChangeCase{"OfferOfZero", [](BalanceService& b) { b.IncreaseBalance(Offer(0, 0)); }, Balance{600, 20}, false,
                   {{LogLevel::Warning, "Offer data with zero values: visual.novel.orvane.test.pack"}}},
        ChangeCase{"OfferWithNegativeSouls", [](BalanceService& b) { b.IncreaseBalance(Offer(300, -1)); },
                   Balance{600, 20}, false,
                   {{LogLevel::Error, "Offer data with negative values: visual.novel.orvane.test.pack"}}},
        ChangeCase{"OfferWithNegativeTime", [](BalanceService& b) { b.IncreaseBalance(Offer(-1, 5)); },
                   Balance{600, 20}, false,
                   {{LogLevel::Error, "Offer data with negative values: visual.novel.orvane.test.pack"}}}),
    [](const ::testing::TestParamInfo<ChangeCase>& info) { return std::string(info.param.name); });

TEST_F(BalanceServiceTest, CheckBalanceComparesWithTheWalletAndLogsNothing) {
    Start(20, 600);
    ScopedLogCapture capture;
    // A price equal to the wallet is affordable, and one unit more is not.
    EXPECT_TRUE(balance().CheckBalance(Souls(20)));
    EXPECT_FALSE(balance().CheckBalance(Souls(21)));
    EXPECT_TRUE(balance().CheckBalance(Seconds(600)));
    EXPECT_FALSE(balance().CheckBalance(Seconds(601)));
    // Another currency counts as -1: only a negative price passes, and no real price is negative.
    EXPECT_FALSE(balance().CheckBalance(Price(kOtherCurrency, 0)));
    EXPECT_TRUE(balance().CheckBalance(Price(kOtherCurrency, -1)));
    EXPECT_TRUE(capture->Lines().empty());
}

// --- TryReduceBalance, from 20 souls and 600 s ----------------------------------------------

struct PaymentCase {
    const char* name;
    Price price;
    std::optional<Result> answer;  // the player's tap; none when no question may be asked
    // What TryReduceBalance returns. A zero price counts as paid although nothing is taken.
    bool paid;
    Balance after;
    // The currency and the missing amount, not the price: 25 souls against 20 give 5.
    std::optional<Shortage> shortage;
    Lines lines;
};

class PaymentTest : public BalanceServiceTest, public ::testing::WithParamInterface<PaymentCase> {};

TEST_P(PaymentTest, AnswersAndTakesOnlyWhatWasAccepted) {
    const PaymentCase& c = GetParam();
    Start(20, 600);
    std::vector<Shortage> shortages;
    // The handler writes to shortages by reference. That list is declared first, so it is
    // destroyed after the subscription.
    auto listening = balance().NotEnoughCurrencyEvent().Subscribe(
        [&](CurrencyType type, int missing) { shortages.emplace_back(type, missing); });
    ScopedLogCapture capture;

    // The payment runs up to its first wait inside this call, so the dialog can be checked right
    // away without driving the loop.
    auto paying = balance().TryReduceBalance(c.price);
    if (c.answer) {
        ASSERT_TRUE(panel().IsVisible());
        EXPECT_EQ(panel().SoulsLabel().Text(), std::to_string(c.price.value));
        EXPECT_FALSE(paying.IsCompleted());
        // Maps the expected answer to its button; Close is the remaining case.
        Button& button = *c.answer == Result::Accept    ? panel().AcceptButton()
                         : *c.answer == Result::Decline ? panel().DeclineButton()
                                                        : panel().CloseButton();
        EXPECT_TRUE(button.Click());
    } else {
        EXPECT_FALSE(panel().IsVisible());
    }

    // Gives the outcome whether the payment has already finished, as with time, or was completed
    // by the tap above.
    EXPECT_EQ(Run(std::move(paying)), c.paid);
    EXPECT_FALSE(panel().IsVisible());
    EXPECT_EQ(balance().Balance(), c.after);
    // Derived from the amounts, not from paid: a zero price is paid but leaves the wallet as it
    // was, so it is neither announced nor saved, unlike ReduceBalance with zero.
    EXPECT_EQ(changes, c.after == Wallet(20, 600) ? 0 : 1);
    EXPECT_EQ(Stored(), c.after == Wallet(20, 600) ? std::nullopt : std::optional<Balance>(c.after));
    std::vector<Shortage> expected;
    if (c.shortage) expected.push_back(*c.shortage);
    EXPECT_EQ(shortages, expected);
    EXPECT_EQ(capture->Lines(), c.lines);
}

// The funds are tested before the question, so SoulsShort raises its shortage of 25 - 20 = 5
// without a dialog. AllTheSouls shows that a price equal to the wallet may be paid down to 0.
// TimeShort lacks 900 - 600 = 300 seconds.
INSTANTIATE_TEST_SUITE_P(
    Payments, PaymentTest,
    ::testing::Values(
        PaymentCase{"SoulsAccepted", Souls(15), Result::Accept, true, Balance{600, 5}, std::nullopt, {}},
        PaymentCase{"SoulsDeclined", Souls(15), Result::Decline, false, Balance{600, 20}, std::nullopt, {}},
        PaymentCase{"SoulsClosed", Souls(15), Result::Close, false, Balance{600, 20}, std::nullopt, {}},
        PaymentCase{"AllTheSouls", Souls(20), Result::Accept, true, Balance{600, 0}, std::nullopt, {}},
        PaymentCase{"SoulsShort", Souls(25), std::nullopt, false, Balance{600, 20},
                    std::pair{CurrencyType::SoulCurrency, 5}, {}},
        PaymentCase{"TimeTakenAtOnce", Seconds(300), std::nullopt, true, Balance{300, 20}, std::nullopt, {}},
        PaymentCase{"TimeShort", Seconds(900), std::nullopt, false, Balance{600, 20},
                    std::pair{CurrencyType::TimeCurrency, 300}, {}},
        PaymentCase{"ZeroPrice", Souls(0), std::nullopt, true, Balance{600, 20}, std::nullopt,
                    {{LogLevel::Warning, "Price with zero value"}}},
        PaymentCase{"NegativePrice", Souls(-5), std::nullopt, false, Balance{600, 20}, std::nullopt,
                    {{LogLevel::Error, "Price with negative value"}}}),
    [](const ::testing::TestParamInfo<PaymentCase>& info) { return std::string(info.param.name); });

TEST_F(BalanceServiceTest, TheWalletTenShortOfFifteenRaisesTheShortageWithFive) {
    // The wallet holds 10 and the price is 15, so 5 are missing and the payment is refused before
    // any question.
    Start(10, 600);
    std::vector<Shortage> shortages;
    auto listening = balance().NotEnoughCurrencyEvent().Subscribe(
        [&](CurrencyType type, int missing) { shortages.emplace_back(type, missing); });

    EXPECT_FALSE(Run(balance().TryReduceBalance(Souls(15))));

    EXPECT_FALSE(panel().IsVisible());
    EXPECT_EQ(shortages, (std::vector<Shortage>{{CurrencyType::SoulCurrency, 5}}));
    EXPECT_EQ(balance().Balance(), Wallet(10, 600));
}

// --- Two payments waiting on the one dialog -------------------------------------------------

TEST_F(BalanceServiceTest, TwoQuestionsAreAskedOneAtATimeAndTheFundsAreTestedAfterAccept) {
    Start(20, 600);
    // Both prices fit the 20 souls at this moment, so both pass the first test of the funds and
    // two questions are open: 15 on screen and 10 waiting.
    auto first = balance().TryReduceBalance(Souls(15));
    auto second = balance().TryReduceBalance(Souls(10));
    EXPECT_EQ(panel().OpenQuestionCount(), 2u);
    EXPECT_EQ(panel().SoulsLabel().Text(), "15");

    // One tap answers the question on screen only.
    ASSERT_TRUE(panel().AcceptButton().Click());
    // Stops the test if the task is still pending, since the result is read on the next line.
    ASSERT_TRUE(first.IsCompleted());
    EXPECT_TRUE(first.Result());
    EXPECT_FALSE(second.IsCompleted());
    EXPECT_TRUE(panel().IsVisible());
    EXPECT_EQ(panel().SoulsLabel().Text(), "10");
    EXPECT_EQ(balance().Balance(), Wallet(5, 600));

    // 5 souls are left when the second is accepted: nothing is taken.
    ASSERT_TRUE(panel().AcceptButton().Click());
    EXPECT_FALSE(Run(std::move(second)));
    EXPECT_FALSE(panel().IsVisible());
    EXPECT_EQ(balance().Balance(), Wallet(5, 600));
    // Only the first payment changed the wallet; the accepted but unaffordable second one
    // announces nothing.
    EXPECT_EQ(changes, 1);
}

TEST_F(BalanceServiceTest, EachWaitEndsWithTheAnswerToItsOwnQuestion) {
    Start(20, 600);
    auto first = balance().TryReduceBalance(Souls(15));
    auto second = balance().TryReduceBalance(Souls(10));

    // Declines the 15 and then accepts the 10, which leaves 20 - 10 = 10. Answers delivered to the
    // wrong waits would leave 5 instead.
    ASSERT_TRUE(panel().DeclineButton().Click());
    ASSERT_TRUE(first.IsCompleted());
    EXPECT_FALSE(first.Result());
    ASSERT_TRUE(panel().AcceptButton().Click());
    EXPECT_TRUE(Run(std::move(second)));

    EXPECT_EQ(balance().Balance(), Wallet(10, 600));
}

TEST_F(BalanceServiceTest, HidingTheDialogClosesEveryOpenQuestion) {
    Start(20, 600);
    auto first = balance().TryReduceBalance(Souls(15));
    auto second = balance().TryReduceBalance(Souls(10));

    // Hiding ends the waiting question together with the shown one, so the dialog does not come
    // back with the second price.
    Engine::GetService<UIManager>().HideAllUIs();

    // Both tasks must be complete as soon as the hiding returns, since the loop is not driven in
    // between.
    ASSERT_TRUE(first.IsCompleted() && second.IsCompleted());
    EXPECT_FALSE(first.Result());
    EXPECT_FALSE(second.Result());
    EXPECT_FALSE(panel().IsVisible());
    EXPECT_EQ(panel().OpenQuestionCount(), 0u);
    EXPECT_EQ(balance().Balance(), Wallet(20, 600));
}

// --- Cancellation ---------------------------------------------------------------------------

TEST_F(BalanceServiceTest, CancellingTheTokenOnScreenAnswersClose) {
    Start(20, 600);
    CancellationSource source;
    auto paying = balance().TryReduceBalance(Souls(15), source.Token());
    ASSERT_TRUE(panel().IsVisible());

    // The cancellation ends the wait inside this call: the task is complete and the dialog hidden
    // with no tap and no turn of the loop.
    source.Cancel();

    ASSERT_TRUE(paying.IsCompleted());
    EXPECT_FALSE(paying.Result());
    EXPECT_FALSE(panel().IsVisible());
    EXPECT_EQ(balance().Balance(), Wallet(20, 600));
}

TEST_F(BalanceServiceTest, AWaitingQuestionCancelledIsNeverShown) {
    Start(20, 600);
    CancellationSource secondSource;
    auto first = balance().TryReduceBalance(Souls(15));
    auto second = balance().TryReduceBalance(Souls(10), secondSource.Token());

    // Removes the question from the queue without touching the one on screen, so the label still
    // reads 15 and one question stays open.
    secondSource.Cancel();
    ASSERT_TRUE(second.IsCompleted());
    EXPECT_FALSE(second.Result());
    EXPECT_EQ(panel().SoulsLabel().Text(), "15");
    EXPECT_EQ(panel().OpenQuestionCount(), 1u);

    ASSERT_TRUE(panel().AcceptButton().Click());
    EXPECT_TRUE(Run(std::move(first)));
    // With the cancelled question gone there is nothing left to show after the first answer, and
    // only 15 souls are taken.
    EXPECT_FALSE(panel().IsVisible());
    EXPECT_EQ(balance().Balance(), Wallet(5, 600));
}

TEST_F(BalanceServiceTest, AnAlreadyCancelledTokenAsksNothing) {
    Start(20, 600);
    CancellationSource source;
    source.Cancel();
    int shown = 0;
    // Counts changes to visible only, so even a dialog that opened and closed again within the
    // call would be noticed.
    auto watching = panel().VisibilityChanged().Subscribe([&](bool visible) { shown += visible ? 1 : 0; });

    EXPECT_FALSE(Run(balance().TryReduceBalance(Souls(15), source.Token())));

    EXPECT_EQ(shown, 0);
    EXPECT_EQ(balance().Balance(), Wallet(20, 600));
}

TEST_F(BalanceServiceTest, AnEngineShutdownWhileAQuestionIsOpenRefusesThePayment) {
    Start(20, 600);
    auto paying = balance().TryReduceBalance(Souls(15));

    Engine::Destroy();

    // Looks at the task alone, because the engine that ran the services has been destroyed by now.
    ASSERT_TRUE(paying.IsCompleted());
    EXPECT_FALSE(paying.Result());
}

// --- Start-up and storage -------------------------------------------------------------------

TEST_F(BalanceServiceTest, AFreshInstallationStartsWithTheDefaultsAndAnnouncesTheLoadOnce) {
    // The counter and the subscription live outside the task, so the handler stays attached after
    // the task has returned and while the state loads.
    int announced = 0;
    Subscription listening;
    // Between the creation of the services and the load of the global state.
    Engine::AddPreInitializationTask([&]() -> Task<> {
        listening = balance().OnBalanceChanged().Subscribe([&] { ++announced; });
        co_return;
    });

    Start(30, 600);

    // The load announces itself even though there was no record and the wallet took its defaults.
    EXPECT_EQ(announced, 1);
    EXPECT_EQ(balance().Balance(), Wallet(30, 600));
    EXPECT_EQ(Stored(), std::nullopt) << "the defaults are written at the next save";
}

TEST_F(BalanceServiceTest, TheWalletSurvivesARestartThroughTheGlobalState) {
    Start(20, 600);
    balance().IncreaseBalance(Souls(7));
    balance().ReduceBalance(Seconds(100));
    // 20 + 7 souls and 600 - 100 seconds: both changes are stored, with no separate save in the
    // test.
    EXPECT_EQ(Stored(), Wallet(27, 500));

    // Defaults of 1 and 1 differ from the record, so 27 and 500 can come only from storage.
    Restart(1, 1);  // the record wins over the defaults

    EXPECT_EQ(balance().Balance(), Wallet(27, 500));
}

// A wallet stored outside 0..INT_MAX (an edited or damaged file, a deduction without a check) is
// clamped on load with a line, never wrapped.
struct StoredWalletCase {
    const char* name;
    // Raw JSON instead of int, so that a case can hold numbers beyond the range, reals and even
    // text.
    nlohmann::json seconds;
    nlohmann::json souls;
    Balance loaded;
    Lines lines;
};
// GoogleTest finds this by argument-dependent lookup when it prints a parameter, so it must stay
// in the namespace of the struct.
void PrintTo(const StoredWalletCase& c, std::ostream* out) { *out << c.name; }

class StoredWalletTest : public BalanceServiceTest, public ::testing::WithParamInterface<StoredWalletCase> {};

TEST_P(StoredWalletTest, LoadsWithinTheRangeOfTheWallet) {
    const StoredWalletCase& c = GetParam();
    // Builds the state file by hand before the engine exists, so the load in Start() meets it as
    // if an earlier run had left it. The type name and instance key must match those the service
    // reads, or the record would not be found.
    StateStore stored(StoreKind::Global);
    stored.SetRecordJson(TypeName<Balance>(), BalanceService::kInstanceKey,
                         {{"TimeCurrency", c.seconds}, {"SoulCurrency", c.souls}});
    WriteFile(SaveFolder() / StateManager::kGlobalFile, stored.ToJson().dump());
    // Opened ahead of Start(), because the expected lines are written during the load.
    ScopedLogCapture capture;

    Start(20, 600);

    EXPECT_EQ(balance().Balance(), c.loaded);
    Lines lines;
    for (const auto& line : capture->Lines()) {
        // Start-up also writes Info lines that have nothing to do with the wallet; what remains
        // must match exactly.
        if (line.level != LogLevel::Info) lines.push_back(line);
    }
    EXPECT_EQ(lines, c.lines);
}

// The expected log texts spell this limit out as 2147483647.
constexpr int kMaxAmount = std::numeric_limits<int>::max();

// Each amount is clamped on its own, so OnePastTheLimit keeps its 5 souls. Too large is an Error
// and negative a Warning, and the line quotes the stored number. BelowTheRange matters because
// -2147483649 cut to 32 bits would turn into 2147483647 instead of 0. A real within the range
// loses its fraction without a line, 12.75 to 12. NotANumber rejects the whole record, so its 5
// souls give way to the default of 20.
INSTANTIATE_TEST_SUITE_P(
    Stored, StoredWalletTest,
    ::testing::Values(
        StoredWalletCase{"InRange", 840, 700, Balance{840, 700}, {}},
        StoredWalletCase{"Limits", 0, kMaxAmount, Balance{0, kMaxAmount}, {}},
        StoredWalletCase{"OnePastTheLimit", 2147483648LL, 5, Balance{kMaxAmount, 5},
                         {{LogLevel::Error, "The stored time balance 2147483648 is out of range; using 2147483647"}}},
        StoredWalletCase{"LargestUnsigned", 1, 18446744073709551615ULL, Balance{1, kMaxAmount},
                         {{LogLevel::Error,
                           "The stored soul balance 18446744073709551615 is out of range; using 2147483647"}}},
        StoredWalletCase{"Negative", 600, -5, Balance{600, 0},
                         {{LogLevel::Warning, "The stored soul balance -5 is negative; using 0"}}},
        StoredWalletCase{"BelowTheRange", -2147483649LL, 5, Balance{0, 5},
                         {{LogLevel::Warning, "The stored time balance -2147483649 is negative; using 0"}}},
        StoredWalletCase{"HugeReal", 1e300, 5, Balance{kMaxAmount, 5},
                         {{LogLevel::Error, "The stored time balance 1e+300 is out of range; using 2147483647"}}},
        StoredWalletCase{"HugeNegativeReal", 600, -1e300, Balance{600, 0},
                         {{LogLevel::Warning, "The stored soul balance -1e+300 is negative; using 0"}}},
        StoredWalletCase{"RealInRange", 12.75, 5, Balance{12, 5}, {}},
        // A record that is no wallet at all gives the defaults.
        StoredWalletCase{"NotANumber", "lots", 5, Balance{600, 20},
                         {{LogLevel::Error,
                           "Failed to read the state record orvane::Balance (Balance): the time balance is not a "
                           "number"}}}),
    [](const ::testing::TestParamInfo<StoredWalletCase>& info) { return std::string(info.param.name); });

class BalanceWithoutDialogTest : public testing::BalanceFixture {
protected:
    // Passing false leaves the confirmation dialog out of the engine.
    BalanceWithoutDialogTest() : BalanceFixture(false) {}
};

TEST_F(BalanceWithoutDialogTest, ASoulPaymentIsRefusedButTimeIsStillTaken) {
    // Must precede Start(), since the missing dialog is reported there and not at the first
    // payment.
    ScopedLogCapture capture;
    Start(20, 600);
    EXPECT_TRUE(capture->Contains(LogLevel::Error, "Failed to get UI orvane::IReduceBalanceConfirmationPanel"));

    // The wallet could cover 15 souls, but with no dialog nobody can accept, so the payment is
    // refused instead of being taken unasked. Time needs no question, hence 600 - 60 = 540.
    EXPECT_FALSE(Run(balance().TryReduceBalance(Souls(15))));
    EXPECT_TRUE(Run(balance().TryReduceBalance(Seconds(60))));
    EXPECT_EQ(balance().Balance(), Wallet(20, 540));
}

TEST_F(BalanceServiceTest, TheDialogTextsComeFromTheLocalesRecords) {
    struct Texts {
        std::string question, accept, decline, close;
        // Compares all four texts at once, which lets EXPECT_EQ take the whole struct.
        bool operator==(const Texts&) const = default;
    };
    const Texts english{"Spend souls?", "Yes", "No", "Close"};
    const std::vector<std::pair<const char*, Texts>> cases = {
        {"ru", {"Потратить души?", "Да", "Нет", "Закрыть"}},
        {"en", english},
        {"de", english},  // no records in that locale: the texts written in the code
    };
    Start(20, 600);
    // Reads the labels anew at each call, so the same helper serves before and after a change of
    // locale. It captures nothing and therefore relies on panel() needing no fixture object.
    auto shown = [] {
        auto caption = [](Button& button) { return button.Find<Label>("Caption")->Text(); };
        return Texts{panel().QuestionLabel().Text(), caption(panel().AcceptButton()), caption(panel().DeclineButton()),
                     caption(panel().CloseButton())};
    };
    for (const auto& [locale, texts] : cases) {
        SCOPED_TRACE(locale);
        // Loads the locale before the question opens, so the loop covers the texts a dialog starts
        // with.
        Run(Engine::GetService<TextManager>().LoadLocaleAsync(locale));
        auto paying = balance().TryReduceBalance(Souls(5));
        ASSERT_TRUE(panel().IsVisible());
        EXPECT_EQ(shown(), texts);
        // Each round closes its question, so the next one gets a dialog of its own and the wallet
        // keeps its souls.
        EXPECT_TRUE(panel().CloseButton().Click());
        EXPECT_FALSE(Run(std::move(paying)));
    }

    // A locale chosen while the question is on screen rewrites it there.
    auto paying = balance().TryReduceBalance(Souls(5));
    // The loop ended on de, which shows the English texts, so a Russian question here can come
    // only from the change made while the dialog is open.
    Run(Engine::GetService<LocalizationManager>().SelectLocaleAsync("ru"));
    EXPECT_EQ(shown().question, "Потратить души?");
    EXPECT_TRUE(panel().CloseButton().Click());
    EXPECT_FALSE(Run(std::move(paying)));
}

}  // namespace orvane::balancetest
