/*
 * Owns the wallet and routes each change through the same steps: validate, alter the amounts, then
 * save and announce. Initialization only schedules the search for the confirmation dialog, so
 * until that task has run a soul payment fails with an error line. The awaited payment path holds
 * a weak reference to the service's lifetime marker and looks at it before using any member after
 * the wait.
 */
#include "core/BalanceService.h"

#include <string>
#include <utility>

#include "platform/engine/Log.h"
#include "platform/vn/StateManager.h"
#include "platform/vn/TypeName.h"
#include "platform/vn/UIManager.h"

namespace orvane {

// The pointer is cached by InitializeAsync; until then the engine is asked, so LoadServiceState
// can find the defaults whichever of the two runs first.
const BalanceConfiguration& BalanceService::Configuration() const {
    return configuration_ ? *configuration_ : Engine::GetConfiguration<BalanceConfiguration>();
}

bool BalanceService::CheckBalance(const Price& price) const { return balance_.GetCurrency(price.type) >= price.value; }

void BalanceService::IncreaseBalance(const Price& price) {
    if (!CheckCorrectPrice(price)) return;
    balance_.IncreaseCurrency(price.type, price.value);
    SaveAndAnnounce();
}

void BalanceService::IncreaseBalance(const OfferData& offer) {
    if (!CheckCorrectOfferData(offer)) return;
    balance_.IncreaseCurrency(CurrencyType::TimeCurrency, offer.Time);
    balance_.IncreaseCurrency(CurrencyType::SoulCurrency, offer.Souls);
    SaveAndAnnounce();
}

void BalanceService::ReduceBalance(const Price& price) {
    if (!CheckCorrectPrice(price)) return;
    balance_.ReduceCurrency(price.type, price.value);
    SaveAndAnnounce();
}

void BalanceService::ResetCurrency(CurrencyType type) {
    // Subtracting the amount from itself also brings a negative balance to 0: -5 - (-5) = 0.
    balance_.ReduceCurrency(type, balance_.GetCurrency(type));
    SaveAndAnnounce();
}

Task<bool> BalanceService::TryReduceBalance(Price price, CancellationToken token) {
    if (!CheckCorrectPrice(price)) co_return false;
    // Nothing to take, so no save, event or dialog. Returning before the funds test also lets a
    // zero price succeed when the balance is below zero.
    if (price.value == 0) co_return true;
    if (!CheckBalance(price)) {
        if (notEnoughCurrency_.HasSubscribers()) {
            // Reports the shortfall, not the price: a price of 10 with 4 in the wallet raises 6.
            notEnoughCurrency_.Raise(price.type, price.value - balance_.GetCurrency(price.type));
        }
        co_return false;
    }
    if (price.type != CurrencyType::SoulCurrency) {
        ReduceBalance(price);
        co_return true;
    }
    if (!confirmationPanel_) {
        Log::Error("Failed to get UI " + TypeName<IReduceBalanceConfirmationPanel>());
        co_return false;
    }
    // Copied into the coroutine's own frame, so it can still be tested if the service is destroyed
    // during the wait.
    const std::weak_ptr<char> alive = lifetime_;
    auto asking = confirmationPanel_->WaitConfirmAsync(price.value, token);
    const AsyncConfirmationPanel::Result answer = co_await asking;
    // The lifetime test has to come first: once it has expired, no member may be touched,
    // including the balance read below.
    if (alive.expired() || answer != AsyncConfirmationPanel::Result::Accept) co_return false;
    // Another payment may have gone through while the question was open.
    if (!CheckBalance(price)) co_return false;
    ReduceBalance(price);
    co_return true;
}

bool BalanceService::CheckCorrectPrice(const Price& price) const {
    if (price.value < 0) {
        Log::Error("Price with negative value");
        return false;
    }
    if (price.value == 0) Log::Warning("Price with zero value");
    return true;
}

bool BalanceService::CheckCorrectOfferData(const OfferData& offer) const {
    if (offer.Souls < 0 || offer.Time < 0) {
        Log::Error("Offer data with negative values: " + offer.ID);
        return false;
    }
    if (offer.Souls == 0 && offer.Time == 0) {
        Log::Warning("Offer data with zero values: " + offer.ID);
        return false;
    }
    return true;
}

Task<> BalanceService::InitializeAsync() {
    configuration_ = &Engine::GetConfiguration<BalanceConfiguration>();
    const std::weak_ptr<char> alive = lifetime_;
    // The managed UIs exist only once the engine's own post-initialization work has run.
    findPanelTask_ = Engine::AddPostInitializationTask([this, alive]() -> Task<> {
        // The task captures a raw `this`, so the marker is tested before the call.
        if (!alive.expired()) FindConfirmationPanel();
        co_return;
    });
    co_return;
}

void BalanceService::DestroyService() {
    // Removes the search if it has not run yet; exchange empties the handle so it cannot be
    // removed twice.
    if (findPanelTask_.IsValid()) Engine::RemovePostInitializationTask(std::exchange(findPanelTask_, {}));
    confirmationPanel_ = nullptr;
}

void BalanceService::SaveServiceState(StateStore& store) { store.SetRecord(balance_, kInstanceKey); }

void BalanceService::LoadServiceState(const StateStore& store) {
    if (auto stored = store.TryGetRecord<orvane::Balance>(kInstanceKey)) {
        balance_ = *stored;
    } else {
        const BalanceConfiguration& configuration = Configuration();
        // No record means nothing was saved before. The starting amounts stay in memory only,
        // until some later save writes them.
        balance_ = orvane::Balance{configuration.TimeCurrencyDefault, configuration.SoulCurrencyDefault};
    }
    if (onBalanceChanged_.HasSubscribers()) onBalanceChanged_.Raise();
}

void BalanceService::FindConfirmationPanel() {
    // The search is wanted once. Emptying the handle here leaves DestroyService nothing to remove.
    Engine::RemovePostInitializationTask(std::exchange(findPanelTask_, {}));
    auto* uiManager = Engine::TryGetService<UIManager>();
    if (!uiManager) {
        Log::Error("Failed to get service " + TypeName<UIManager>());
        return;
    }
    confirmationPanel_ = uiManager->GetUIOrLog<IReduceBalanceConfirmationPanel>();
}

// Call this after the wallet has changed, because subscribers read the new amounts from it. With
// no state manager the change is still announced, just not saved.
void BalanceService::SaveAndAnnounce() {
    if (auto* stateManager = Engine::TryGetService<StateManager>()) stateManager->SaveGlobalAsync().Forget();
    if (onBalanceChanged_.HasSubscribers()) onBalanceChanged_.Raise();
}

}  // namespace orvane
