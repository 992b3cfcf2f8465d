/*
 * Clicks a shop button bound to an exchange component and compares the wallet and the number of
 * change events afterwards. The exchange trades when the wallet covers its price, and a click
 * after its destruction must leave the wallet alone.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/BalanceConfiguration.h"
#include "core/CurrencyExchange.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/vn/Engine.h"
#include "BalanceTestFixture.h"

namespace orvane::balancetest {

class CurrencyExchangeTest : public testing::BalanceFixture {
protected:
    CurrencyExchangeTest() {
        auto& configuration = Engine::GetConfiguration<BalanceConfiguration>();
        // The exchange takes Currency1 and gives Currency2. Fixing both here keeps the expected
        // amounts independent of the content folder.
        configuration.Currency1 = Price(CurrencyType::SoulCurrency, 10);
        configuration.Currency2 = Price(CurrencyType::TimeCurrency, 600);
    }

    World world{loop};
    Canvas shop{"Shop"};
    Button& exchangeButton = shop.AddChild<Button>("Exchange");
};

TEST_F(CurrencyExchangeTest, TradesOnlyWhenTheWalletCoversWhatItTakes) {
    struct Case {
        int souls;
        Balance after;
        int changes;
    };
    // With 20 souls, 20 - 10 = 10 and 600 + 600 = 1200, with one change event for each side.
    // Exactly 10 is enough; 9 changes nothing and raises no event.
    const std::vector<Case> cases = {
        {20, Balance{1200, 10}, 2},
        {10, Balance{1200, 0}, 2},
        {9, Balance{600, 9}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.souls);
        // Clears the save folder, so a case starts from its own amounts and not from the wallet
        // the previous case stored.
        Reinstall(c.souls, 600);
        auto& exchange = world.CreateObject("Exchange").AddComponent<CurrencyExchange>();
        exchange.BindButton(exchangeButton);
        loop.Advance();

        ASSERT_TRUE(exchangeButton.Click());

        EXPECT_EQ(balance().Balance(), c.after);
        EXPECT_EQ(changes, c.changes);
        // The cases share one button, so this exchange has to go before the next one is bound.
        world.DestroyImmediate(exchange.gameObject());
    }
}

TEST_F(CurrencyExchangeTest, AButtonOfADestroyedExchangeTradesNothing) {
    Start(20, 600);
    auto& exchange = world.CreateObject("Exchange").AddComponent<CurrencyExchange>();
    exchange.BindButton(exchangeButton);
    loop.Advance();
    world.DestroyImmediate(exchange.gameObject());

    exchangeButton.Click();

    EXPECT_EQ(balance().Balance(), Wallet(20, 600));
}

}  // namespace orvane::balancetest
