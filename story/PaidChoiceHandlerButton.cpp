/*
 * Prices a choice that costs currency and takes the payment on a click. Initialize works out the
 * choice's id, whether it is already bought and what it costs; OnClicked relies on the id and
 * price left there, checks the wallet, records the choice, pays and reports the selection. A
 * bought choice takes the same click path at price 0.
 */
#include "story/PaidChoiceHandlerButton.h"

#include <cmath>

#include "core/BalanceService.h"
#include "core/CurrencyConversion.h"
#include "monetization/MonetizationEvents.h"
#include "monetization/PopupService.h"
#include "platform/engine/Log.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/vn/Engine.h"
#include "story/ChapterService.h"
#include "story/PaidChoicesService.h"

namespace orvane {

namespace {

// A missing value or one that is not a string gives an empty text, so the conversion cannot throw.
std::string Extension(const ChoiceState& choice, const char* key) {
    auto found = choice.extensions.find(key);
    return found != choice.extensions.end() && found->is_string() ? found->get<std::string>() : std::string();
}

}  // namespace

float PaidChoiceHandlerButton::CostOf(const ChoiceState& choice) {
    auto found = choice.extensions.find("cost");
    // Without a numeric "cost" the factor is 1, which means the configured choice price as it is.
    return found != choice.extensions.end() && found->is_number() ? found->get<float>() : 1.0f;
}

std::string PaidChoiceHandlerButton::TakeOverChoiceId(const ChoiceState& choice) {
    auto* chapters = Engine::TryGetService<ChapterService>();
    const std::string analyticId = Extension(choice, "analid");
    std::string id = PaidChoicesService::ChoiceId(chapters ? chapters->GetChapter() : std::string(), Extension(choice, "group"), analyticId);
    auto* paid = Engine::TryGetService<PaidChoicesService>();
    // A purchase may be marked in PlayerPrefs under the bare "analid" text. It is added under the
    // full id before the key is deleted, and without the paid-choices service the key stays for
    // another time.
    if (paid && !analyticId.empty() && PlayerPrefs::HasKey(analyticId)) {
        paid->AddChoice(id);
        PlayerPrefs::DeleteKey(analyticId);
        PlayerPrefs::Save();
    }
    return id;
}

PaidChoiceHandlerButton::PaidChoiceHandlerButton() : ChoiceButton("PaidChoice") {
    blockCurrencyPaid_ = &AddChild<Widget>("BlockCurrencyPaid");
    priceText_ = &blockCurrencyPaid_->AddChild<Label>("Price");
    emojiBase_ = &AddChild<Widget>("EmojiBase");
    emojiBase_->AddChild<Label>("Bought", "✓");
}

Price PaidChoiceHandlerButton::PriceFor(const Price& choicePrice, float cost) {
    const float amount = cost * static_cast<float>(choicePrice.value);
    // Rounds up, so a fraction is charged as a whole unit: 1.5 times 5 is 7.5 and costs 8.
    return Price(choicePrice.type, static_cast<int>(std::ceil(amount)));
}

std::string PaidChoiceHandlerButton::PriceText(const Price& price) {
    if (price.type == CurrencyType::SoulCurrency) return "<sprite=0>-" + std::to_string(price.value);
    return "<sprite=1>-" + CurrencyConversion::ConversionTime(static_cast<float>(price.value));
}

void PaidChoiceHandlerButton::Initialize(const ChoiceState& choice) {
    ChoiceButton::Initialize(choice);
    // Has to come before HasChoice, since this call may be what records the choice as bought.
    id_ = TakeOverChoiceId(choice);
    auto* paid = Engine::TryGetService<PaidChoicesService>();
    auto* balance = Engine::TryGetService<BalanceService>();
    const Price choicePrice = balance ? balance->Configuration().PriceChoice : Price(CurrencyType::SoulCurrency, 0);
    bought_ = paid && paid->HasChoice(id_);
    if (bought_) {
        // Price 0 keeps the currency type and lets OnClicked run unchanged. The text set here
        // stays hidden with its block.
        price_ = Price(choicePrice.type, 0);
        priceText_->SetText("<sprite=1>-" + CurrencyConversion::ConversionTime(0.0f));
    } else {
        price_ = PriceFor(choicePrice, CostOf(choice));
        priceText_->SetText(PriceText(price_));
        // Shown while the wallet cannot pay it: offer schemes may answer at once.
        if (balance && !balance->CheckBalance(price_)) MonetizationEvents::HandleEvent(MonetizationEventEnum::InsufficientBalanceBuyChoice);
    }
    emojiBase_->SetActive(bought_);
    blockCurrencyPaid_->SetActive(!bought_);
}

void PaidChoiceHandlerButton::OnClicked() {
    auto* balance = Engine::TryGetService<BalanceService>();
    auto* paid = Engine::TryGetService<PaidChoicesService>();
    if (!balance || !paid) {
        // Names the first one missing; with both absent that is BalanceService.
        Log::Error("Failed to get service " + std::string(balance ? "PaidChoicesService" : "BalanceService"));
        return;
    }
    // Checked again at the click, as the balance may have changed since Initialize.
    if (!balance->CheckBalance(price_)) {
        MonetizationEvents::HandleEvent(MonetizationEventEnum::InsufficientBalanceBuyChoice);
        // No offer scheme answers the event yet: the buy popup stands in for one.
        if (auto* popups = PopupService::Instance()) popups->ShowPopup(PopupType::BuySmall);
        return;
    }
    // Recorded first: the save that the payment starts then holds both, so a kill cannot keep one.
    paid->AddChoice(id_);
    balance->ReduceBalance(price_);
    // Reached only after payment; the early returns above leave the choice unselected.
    ReportSelected();
}

}  // namespace orvane
