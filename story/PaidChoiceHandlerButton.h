#pragma once
// The button of a paid choice. It shows the price (the configured choice price times the choice's
// cost, rounded up) or, once bought, a free look; a click with enough currency buys and picks the
// choice, a click without does not pick it and raises the buy-choice monetization event (raised
// too when the choice is shown while the wallet cannot pay it).
//
// The purchase is recorded before the currency is taken, so the one global save that taking it
// starts carries the lower balance and the bought choice together.
#include <string>

#include "core/Price.h"
#include "platform/ui/Label.h"
#include "platform/ui/Widget.h"
#include "platform/vn/actors/ChoiceButton.h"

namespace orvane {

class PaidChoiceHandlerButton final : public ChoiceButton {
public:
    PaidChoiceHandlerButton();

    // The price of a choice of that cost: ceiling of cost × base, in single precision.
    static Price PriceFor(const Price& choicePrice, float cost);
    // "<sprite=0>-10" for souls, "<sprite=1>-01:30" for time.
    static std::string PriceText(const Price& price);

    // The choice's paid-choice id; a purchase left under the older scheme (a preference named by
    // the analytic id) is taken over into the bought choices first.
    static std::string TakeOverChoiceId(const ChoiceState& choice);
    // The choice's cost multiplier, 1 when it has none.
    static float CostOf(const ChoiceState& choice);

    void Initialize(const ChoiceState& choice) override;

    const Price& CurrentPrice() const { return price_; }
    const std::string& PaidChoiceId() const { return id_; }
    bool IsBought() const { return bought_; }

protected:
    void OnClicked() override;

private:
    Label* priceText_ = nullptr;
    Widget* blockCurrencyPaid_ = nullptr;
    Widget* emojiBase_ = nullptr;
    Price price_;
    std::string id_;
    bool bought_ = false;
};

}  // namespace orvane
