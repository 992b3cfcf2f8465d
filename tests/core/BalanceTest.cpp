/*
 * Checks the wallet, the price and the balance settings as plain values, without starting an
 * engine. Wallet and price tests build values directly, then compare them after arithmetic, a
 * clone or a trip through JSON. The configuration tests rely on that same price format, once with
 * the game's content folder and once with inline text read over a default-built object.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/Balance.h"
#include "core/BalanceConfiguration.h"
#include "core/CurrencyType.h"
#include "core/Price.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/vn/Configuration.h"

namespace orvane::balancetest {

// A number outside the currencies named here. The wallet answers -1 for it and ignores changes to
// it, while a price carries it through JSON unchanged.
const CurrencyType kOtherCurrency = static_cast<CurrencyType>(7);

TEST(BalanceTest, ArithmeticActsOnTheNamedCurrencyOnly) {
    Balance wallet{600, 20};
    EXPECT_EQ(wallet.GetCurrency(CurrencyType::TimeCurrency), 600);
    EXPECT_EQ(wallet.GetCurrency(CurrencyType::SoulCurrency), 20);
    EXPECT_EQ(wallet.GetCurrency(kOtherCurrency), -1);

    wallet.IncreaseCurrency(CurrencyType::SoulCurrency, 5);
    // 600 - 700 leaves -100. A reduction does not stop at zero, so a caller that must not overdraw
    // has to check the amount first.
    wallet.ReduceCurrency(CurrencyType::TimeCurrency, 700);
    wallet.IncreaseCurrency(kOtherCurrency, 100);
    wallet.ReduceCurrency(kOtherCurrency, 100);
    EXPECT_EQ(wallet, (Balance{-100, 25}));
}

TEST(BalanceTest, SumsStopAtTheLimitsInsteadOfWrapping) {
    // One below the limit, so adding 10 would overflow an int; the sum has to stop at the maximum.
    Balance wallet{0, std::numeric_limits<int>::max() - 1};
    wallet.IncreaseCurrency(CurrencyType::SoulCurrency, 10);
    EXPECT_EQ(wallet.SoulCurrency, std::numeric_limits<int>::max());
    // The smallest int has no positive counterpart in int: 0 - (-2147483648) is 2147483648, one
    // above the maximum, so negating the amount first would already overflow.
    wallet.ReduceCurrency(CurrencyType::TimeCurrency, std::numeric_limits<int>::min());
    EXPECT_EQ(wallet.TimeCurrency, std::numeric_limits<int>::max());
}

TEST(BalanceTest, RecordsReadBackWhatTheyWrote) {
    const Balance wallet{840, 700};
    EXPECT_EQ(nlohmann::json(wallet), (nlohmann::json{{"TimeCurrency", 840}, {"SoulCurrency", 700}}));
    EXPECT_EQ(nlohmann::json(wallet).get<Balance>(), wallet);
    EXPECT_THROW(nlohmann::json({{"TimeCurrency", 1}}).get<Balance>(), std::exception);
}

TEST(PriceTest, DefaultsCloneAndJson) {
    EXPECT_EQ(Price(), Price(CurrencyType::TimeCurrency, 0));
    const Price price(CurrencyType::SoulCurrency, 15);
    EXPECT_EQ(price.Clone(), price);

    struct Case {
        const char* json;
        Price expected;
    };
    // The type may be a name or a number, and a number is kept even when no currency has it.
    // Without a type the default, time currency, stays.
    const std::vector<Case> cases = {
        {R"({"type": "SoulCurrency", "value": 10})", Price(CurrencyType::SoulCurrency, 10)},
        {R"({"type": 0, "value": 600})", Price(CurrencyType::TimeCurrency, 600)},
        {R"({"type": 7, "value": 1})", Price(kOtherCurrency, 1)},
        {R"({"value": 3})", Price(CurrencyType::TimeCurrency, 3)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        const Price read = nlohmann::json::parse(c.json).get<Price>();
        EXPECT_EQ(read, c.expected);
        EXPECT_EQ(nlohmann::json(read).get<Price>(), read);
    }
    EXPECT_EQ(nlohmann::json(price), (nlohmann::json{{"type", "SoulCurrency"}, {"value", 15}}));
    // An unknown name throws, unlike the unknown number 7 above, and so does a price that is not
    // an object.
    EXPECT_THROW(nlohmann::json::parse(R"({"type": "Gold", "value": 1})").get<Price>(), std::exception);
    EXPECT_THROW(nlohmann::json(10).get<Price>(), std::exception);
}

TEST(BalanceConfigurationTest, TheGameContentHoldsEveryValue) {
    Resources::SetRoot(ORVANE_CONTENT_DIR);
    // Capturing starts before the configuration is fetched, so a complaint about the file would be
    // recorded.
    ScopedLogCapture capture;

    const auto& configuration = Configurations::Get<BalanceConfiguration>();

    EXPECT_TRUE(capture->Lines().empty()) << "the file is there and fits";
    EXPECT_EQ(configuration.TimeCurrencyDefault, 600);
    EXPECT_EQ(configuration.SoulCurrencyDefault, 30);
    EXPECT_EQ(configuration.PriceChoice, Price(CurrencyType::SoulCurrency, 10));
    EXPECT_EQ(configuration.BasePriceSlot, Price(CurrencyType::SoulCurrency, 10));
    EXPECT_EQ(configuration.RestartMinigamePrice, Price(CurrencyType::SoulCurrency, 5));
    EXPECT_EQ(configuration.Currency1, Price(CurrencyType::SoulCurrency, 10));
    EXPECT_EQ(configuration.Currency2, Price(CurrencyType::TimeCurrency, 600));
}

TEST(BalanceConfigurationTest, AMissingFieldKeepsItsDefault) {
    BalanceConfiguration read;
    nlohmann::json::parse(R"({"SoulCurrencyDefault": 99, "PriceChoice": {"type": "SoulCurrency", "value": 3}})")
        .get_to(read);
    // Comparing with a fresh object instead of fixed numbers keeps this test valid when the
    // defaults change.
    const BalanceConfiguration defaults;
    EXPECT_EQ(read.SoulCurrencyDefault, 99);
    EXPECT_EQ(read.PriceChoice, Price(CurrencyType::SoulCurrency, 3));
    EXPECT_EQ(read.TimeCurrencyDefault, defaults.TimeCurrencyDefault);
    EXPECT_EQ(read.Currency2, defaults.Currency2);
}

}  // namespace orvane::balancetest
