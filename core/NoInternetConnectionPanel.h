#pragma once
// "Waiting for the network clock": shown while no server time is known and whenever the clock
// turns out stale, hidden on the next reading. It takes no clicks, so the menus under it still
// work; countdowns say themselves that they wait.
//
// Widgets: label "Text", image "_loading" (the spinning mark, active while shown).
#include <string>

#include "platform/tasks/Subscription.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/vn/ManagedUI.h"

namespace orvane {

class TimeService;

class NoInternetConnectionPanel final : public ManagedUI {
public:
    static constexpr const char* kDefaultName = "NoInternetConnectionPanel";
    static constexpr int kSortingOrder = 400;
    static constexpr const char* kDefaultText = "No connection to the time server";

    explicit NoInternetConnectionPanel(std::string name = kDefaultName);

    Task<> InitializeAsync() override;
    void DestroyUI() override;
    void Show() override;
    void Hide() override;
    // The text from the record "NoInternetConnectionPanel.Text" of category "DefaultUI".
    void OnLocaleChanged() override;

    Image& Loading() const { return *loading_; }

private:
    void SetUp();

    Label* text_ = nullptr;
    Image* loading_ = nullptr;
    TimeService* timeService_ = nullptr;
    SubscriptionBag subscriptions_;
};

}  // namespace orvane
