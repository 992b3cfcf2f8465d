#pragma once
// The player's wallet of time and souls for the whole installation (not per game slot), kept in
// the global state store as the Balance record under the instance key "Balance".
//
// Every change starts a save of the global store without waiting for it and then raises
// OnBalanceChanged; so does the load. Prices and offers are checked first: a negative amount is
// refused with an error line; a zero price passes with a warning, a zero offer is refused with one.
//
// TryReduceBalance is the one spending path that asks: a soul price is confirmed by the player
// through the IReduceBalanceConfirmationPanel UI and taken only on Accept, and only when the
// wallet still covers it then (another payment may have gone through while the question was
// open). A price the wallet cannot cover raises NotEnoughCurrencyEvent with the missing amount.
#include <memory>

#include "core/Balance.h"
#include "core/BalanceConfiguration.h"
#include "core/CurrencyType.h"
#include "core/IReduceBalanceConfirmationPanel.h"
#include "core/Price.h"
#include "monetization/OfferData.h"
#include "platform/tasks/CancellationToken.h"
#include "platform/tasks/Event.h"
#include "platform/tasks/Task.h"
#include "platform/vn/Engine.h"
#include "platform/vn/EngineService.h"
#include "platform/vn/IStatefulService.h"

namespace orvane {

class BalanceService : public EngineService, public IStatefulService {
public:
    static constexpr const char* kInstanceKey = "Balance";

    BalanceService() = default;

    // Raised after every change of the wallet and after it is loaded.
    Event<>& OnBalanceChanged() { return onBalanceChanged_; }
    // Raised by TryReduceBalance alone: the price's currency and how much is missing.
    Event<CurrencyType, int>& NotEnoughCurrencyEvent() { return notEnoughCurrency_; }

    const orvane::Balance& Balance() const { return balance_; }
    const BalanceConfiguration& Configuration() const;

    // The wallet holds at least the price (a currency other than the two holds -1).
    bool CheckBalance(const Price& price) const;
    void IncreaseBalance(const Price& price);
    // Grants the offer's Time and Souls.
    void IncreaseBalance(const OfferData& offer);
    // Takes the price without testing the funds: callers test with CheckBalance first.
    void ReduceBalance(const Price& price);
    // Sets the currency to 0 (developer tools).
    void ResetCurrency(CurrencyType type);
    Task<bool> TryReduceBalance(Price price, CancellationToken token = {});

    bool CheckCorrectPrice(const Price& price) const;
    bool CheckCorrectOfferData(const OfferData& offer) const;

    Task<> InitializeAsync() override;
    void ResetService() override {}
    void DestroyService() override;

    bool IsBoundTo(StoreKind kind) const override { return kind == StoreKind::Global; }
    void SaveServiceState(StateStore& store) override;
    void LoadServiceState(const StateStore& store) override;

private:
    void FindConfirmationPanel();
    void SaveAndAnnounce();

    Event<> onBalanceChanged_;
    Event<CurrencyType, int> notEnoughCurrency_;
    orvane::Balance balance_;
    const BalanceConfiguration* configuration_ = nullptr;
    IReduceBalanceConfirmationPanel* confirmationPanel_ = nullptr;
    Engine::TaskHandle findPanelTask_;
    // Declared last so it expires first: a payment waiting on the dialog does not come back to a
    // service that has gone.
    std::shared_ptr<char> lifetime_ = std::make_shared<char>();
};

}  // namespace orvane
