/*
 * Turns a click on a bound button into one trade between two configured balances. Each trade
 * fetches the service anew, and a failed lookup or an uncovered price ends it before either
 * balance is changed.
 */
#include "core/CurrencyExchange.h"

#include "core/BalanceConfiguration.h"
#include "core/BalanceService.h"
#include "platform/engine/Log.h"
#include "platform/vn/Engine.h"
#include "platform/vn/TypeName.h"

namespace orvane {

void CurrencyExchange::BindButton(Button& button) {
    Own(button.OnClick().Subscribe([this] { Exchange(); }));
}

void CurrencyExchange::Start() {
    if (!Engine::TryGetService<BalanceService>()) Log::Error("Failed to get service " + TypeName<BalanceService>());
}

// Looked up at each click: the engine may have been restarted since the button was made.
void CurrencyExchange::Exchange() {
    auto* balanceService = Engine::TryGetService<BalanceService>();
    // Start only logs a missing service, so the null case has to be handled here as well.
    if (!balanceService || IsDestroyed()) return;
    const BalanceConfiguration& balanceConfiguration = balanceService->Configuration();
    if (!balanceService->CheckBalance(balanceConfiguration.Currency1)) return;
    balanceService->ReduceBalance(balanceConfiguration.Currency1);
    balanceService->IncreaseBalance(balanceConfiguration.Currency2);
}

}  // namespace orvane
