/*
 * Drives the wallet display through a running balance service: a component in a test world gets
 * two labels, the service changes the balance, and the label texts are read back. The other tests
 * cover lifetimes, with a display destroyed while the service lives on and a label removed before
 * the display starts.
 */
#include <gtest/gtest.h>

#include "core/BalanceService.h"
#include "core/BalanceUI.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Label.h"
#include "BalanceTestFixture.h"

namespace orvane::balancetest {

class BalanceUITest : public testing::BalanceFixture {
protected:
    BalanceUI& AddDisplay() {
        auto& display = world.CreateObject("Balance").AddComponent<BalanceUI>();
        // The labels are set before the loop advances, because the start already writes the
        // current wallet into them.
        display.SetLabels(&time, &souls);
        loop.Advance();  // it starts before its first update
        return display;
    }

    World world{loop};
    // Declared before the two labels, which are references to children that this canvas creates.
    Canvas hud{"Hud"};
    Label& time = hud.AddChild<Label>("Time");
    Label& souls = hud.AddChild<Label>("Souls");
};

TEST_F(BalanceUITest, ShowsTheWalletWhenItStartsAndOnEveryChange) {
    Start(20, 3725);
    AddDisplay();
    EXPECT_EQ(time.Text(), "62:05");
    EXPECT_EQ(souls.Text(), "20");

    balance().IncreaseBalance(Price(CurrencyType::SoulCurrency, 15));
    // 3725 - 3666 leaves 59 seconds, shown as 00:59.
    balance().ReduceBalance(Price(CurrencyType::TimeCurrency, 3666));
    EXPECT_EQ(time.Text(), "00:59");
    EXPECT_EQ(souls.Text(), "35");
}

TEST_F(BalanceUITest, ADestroyedDisplayIsNeverCalledBack) {
    Start(20, 600);
    // The fixture subscribes in Start as well, so the count is compared with this value and not
    // with zero.
    const size_t before = balance().OnBalanceChanged().SubscriberCount();
    BalanceUI& display = AddDisplay();
    EXPECT_EQ(balance().OnBalanceChanged().SubscriberCount(), before + 1);

    // Destroyed objects are freed at the end of the frame; until then they are inert.
    world.Destroy(display.gameObject());
    balance().IncreaseBalance(Price(CurrencyType::SoulCurrency, 5));
    EXPECT_EQ(souls.Text(), "20");

    loop.Advance();  // freed now, while the service lives on
    EXPECT_EQ(balance().OnBalanceChanged().SubscriberCount(), before);
    balance().IncreaseBalance(Price(CurrencyType::SoulCurrency, 5));
    EXPECT_EQ(souls.Text(), "20");
}

TEST_F(BalanceUITest, LabelsThatWentAwayAreLeftAlone) {
    Start(20, 600);
    Canvas other{"Other"};
    auto& gone = other.AddChild<Label>("Gone");
    BalanceUI& display = world.CreateObject("Balance").AddComponent<BalanceUI>();
    display.SetLabels(&gone, &souls);
    // Removed before the display starts, so both its first write and the later change meet a label
    // that is gone.
    other.RemoveChild(gone);
    loop.Advance();

    balance().IncreaseBalance(Price(CurrencyType::SoulCurrency, 5));
    EXPECT_EQ(souls.Text(), "25");
}

}  // namespace orvane::balancetest
