/*
 * Ties the panel's visibility to the TimeService events. InitializeAsync subscribes through SetUp
 * and then writes the text; DestroyUI ends the subscriptions. The event handlers call the
 * overridden Show and Hide, so the loading mark changes together with the panel.
 */
#include "core/NoInternetConnectionPanel.h"

#include "core/TimeService.h"
#include "platform/ui/Label.h"
#include "platform/vn/Engine.h"
#include "platform/vn/TextManager.h"

namespace orvane {

NoInternetConnectionPanel::NoInternetConnectionPanel(std::string name) : ManagedUI(std::move(name)) {
    SetSortingOrder(kSortingOrder);
    text_ = &Root().AddChild<Label>("Text", kDefaultText);
    loading_ = &Root().AddChild<Image>("_loading", "UI/Loading");
    loading_->SetEnabled(false);
}

Task<> NoInternetConnectionPanel::InitializeAsync() {
    // UIs initialize before the engine's finished event; the services are up by now.
    SetUp();
    OnLocaleChanged();
    co_return;
}

void NoInternetConnectionPanel::OnLocaleChanged() {
    auto* text = Engine::TryGetService<TextManager>();
    auto record = text ? text->TryGetText("DefaultUI", "NoInternetConnectionPanel.Text") : std::nullopt;
    // A missing service, a missing record and an empty record all end in the default text.
    text_->SetText(record && !record->empty() ? *record : kDefaultText);
}

void NoInternetConnectionPanel::SetUp() {
    timeService_ = Engine::TryGetService<TimeService>();
    // Without a time service there is nothing to follow, and the panel is not shown from here.
    if (!timeService_) return;
    subscriptions_ += timeService_->TimeLimitExceededEvent().Subscribe([this] { Show(); });
    subscriptions_ += timeService_->ServerTimeUpdatedEvent().Subscribe([this](DateTime) { Hide(); });
    // The events report only later changes, so a time that is already missing has to be checked
    // once here.
    if (!timeService_->HasServerTime()) Show();
}

void NoInternetConnectionPanel::DestroyUI() {
    // The handlers capture this panel, so they must be gone before it is.
    subscriptions_.Clear();
    timeService_ = nullptr;
}

void NoInternetConnectionPanel::Show() {
    ManagedUI::Show();
    loading_->SetEnabled(true);
}

void NoInternetConnectionPanel::Hide() {
    ManagedUI::Hide();
    loading_->SetEnabled(false);
}

}  // namespace orvane
