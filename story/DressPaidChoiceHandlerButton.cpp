/*
 * Shows an outfit choice with its price or as already bought, and sells it on a click. Initialize
 * takes the choice's ID, asks PaidChoicesService whether it is owned, and sets the price and the
 * look. OnClicked relies on that stored ID and price, so Initialize has to come first. The price
 * comes from the static helpers of PaidChoiceHandlerButton, which keeps the two buttons in step.
 */
#include "story/DressPaidChoiceHandlerButton.h"

#include "core/BalanceService.h"
#include "core/CurrencyConversion.h"
#include "platform/engine/Log.h"
#include "platform/vn/Engine.h"
#include "story/PaidChoiceHandlerButton.h"
#include "story/PaidChoicesService.h"

namespace orvane {

DressPaidChoiceHandlerButton::DressPaidChoiceHandlerButton() : ChoiceButton("DressPaidChoice") {
    paidButton_ = &AddChild<Image>("_paidButton");
    freeButton_ = &AddChild<Image>("_freeButton");
    priceText_ = &paidButton_->AddChild<Label>("_priceText");
}

std::string DressPaidChoiceHandlerButton::PriceText(const Price& price) {
    // A soul price of 10 becomes "-10"; a price in another currency is written as a time.
    if (price.type == CurrencyType::SoulCurrency) return "-" + std::to_string(price.value);
    return "-" + CurrencyConversion::ConversionTime(static_cast<float>(price.value));
}

void DressPaidChoiceHandlerButton::Initialize(const ChoiceState& choice) {
    ChoiceButton::Initialize(choice);
    id_ = PaidChoiceHandlerButton::TakeOverChoiceId(choice);
    auto* paid = Engine::TryGetService<PaidChoicesService>();
    auto* balance = Engine::TryGetService<BalanceService>();
    // Without the balance service the base price is zero souls, but OnClicked then refuses the
    // click.
    const Price choicePrice = balance ? balance->Configuration().PriceChoice : Price(CurrencyType::SoulCurrency, 0);
    const bool bought = paid && paid->HasChoice(id_);
    if (bought) {
        // Owned choices keep the currency type with a value of 0, so OnClicked needs no separate
        // branch for them. The price label is left alone because it sits under the paid look,
        // which is switched off.
        price_ = Price(choicePrice.type, 0);
        targetGraphic_ = freeButton_;
    } else {
        price_ = PaidChoiceHandlerButton::PriceFor(choicePrice, PaidChoiceHandlerButton::CostOf(choice));
        priceText_->SetText(PriceText(price_));
        targetGraphic_ = paidButton_;
    }
    freeButton_->SetActive(bought);
    paidButton_->SetActive(!bought);
}

void DressPaidChoiceHandlerButton::OnClicked() {
    auto* balance = Engine::TryGetService<BalanceService>();
    auto* paid = Engine::TryGetService<PaidChoicesService>();
    if (!balance || !paid) {
        // When both services are missing, only BalanceService is named.
        Log::Error("Failed to get service " + std::string(balance ? "PaidChoicesService" : "BalanceService"));
        return;
    }
    // Has to come before AddChoice, because nothing below takes the record back.
    if (!balance->CheckBalance(price_)) return;
    // Recorded first: the save that the payment starts then holds both, so a kill cannot keep one.
    paid->AddChoice(id_);
    balance->ReduceBalance(price_);
    ReportSelected();
}

}  // namespace orvane
