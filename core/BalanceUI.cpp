/*
 * Keeps two labels in step with the wallet. Start finds the balance service, subscribes to its
 * change event and writes the first values; each later event rewrites both labels. OnDestroy ends
 * the subscription before it clears the service pointer.
 */
#include "core/BalanceUI.h"

#include <string>

#include "core/BalanceService.h"
#include "core/CurrencyConversion.h"
#include "platform/engine/Log.h"
#include "platform/vn/Engine.h"
#include "platform/vn/TypeName.h"

namespace orvane {

// Does not redraw, so labels set after Start stay as they are until the next balance change.
void BalanceUI::SetLabels(Label* timeCurrency, Label* soulCurrency) {
    textTimeCurrency_ = timeCurrency;
    textSoulCurrency_ = soulCurrency;
}

void BalanceUI::Start() {
    balanceService_ = Engine::TryGetService<BalanceService>();
    if (!balanceService_) {
        Log::Error("Failed to get service " + TypeName<BalanceService>());
        return;
    }
    balanceChanged_ = balanceService_->OnBalanceChanged().Subscribe([this] { Refresh(); });
    // Subscribing alone shows nothing until a change, so the current amounts are written now.
    Refresh();
}

void BalanceUI::OnDestroy() {
    balanceChanged_.Reset();
    balanceService_ = nullptr;
}

void BalanceUI::Refresh() {
    if (!balanceService_) return;
    const Balance& balance = balanceService_->Balance();
    if (auto* label = textTimeCurrency_.Get()) {
        label->SetText(CurrencyConversion::ConversionTime(static_cast<float>(balance.TimeCurrency)));
    }
    if (auto* label = textSoulCurrency_.Get()) label->SetText(std::to_string(balance.SoulCurrency));
}

}  // namespace orvane
