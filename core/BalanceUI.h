#pragma once
// Shows the wallet: the time as "mm:ss" and the souls as a number, rewritten on every change.
// It listens only while it lives: once destroyed it is never called back.
#include "platform/engine/Component.h"
#include "platform/tasks/Subscription.h"
#include "platform/ui/Label.h"
#include "platform/ui/WidgetRef.h"

namespace orvane {

class BalanceService;

class BalanceUI : public Component {
public:
    // The labels of the view; either may be left out.
    void SetLabels(Label* timeCurrency, Label* soulCurrency);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    // Runs only while subscribed, so the service it reads is alive.
    void Refresh();

    WidgetRef<Label> textTimeCurrency_;
    WidgetRef<Label> textSoulCurrency_;
    BalanceService* balanceService_ = nullptr;
    Subscription balanceChanged_;
};

}  // namespace orvane
