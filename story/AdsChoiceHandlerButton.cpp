#include "story/AdsChoiceHandlerButton.h"

#include "platform/engine/Log.h"
#include "platform/vn/Engine.h"
#include "platform/vn/UIManager.h"
#include "story/ChoiceAdUI.h"

namespace orvane {

void AdsChoiceHandlerButton::OnClicked() {
    if (pending_) return;
    AskAsync().Forget();
}

Task<> AdsChoiceHandlerButton::AskAsync() {
    auto* uiManager = Engine::TryGetService<UIManager>();
    ChoiceAdUI* dialog = uiManager ? uiManager->GetUIOrLog<ChoiceAdUI>() : nullptr;
    if (!dialog) co_return;
    // The button may be dropped while the player decides (the menu goes on a load).
    const std::weak_ptr<ChoiceButton> self = weak_from_this();
    pending_ = true;
    const bool watched = co_await dialog->WaitResult();
    auto button = self.lock();
    if (!button) co_return;
    pending_ = false;
    if (watched) ReportSelected();
}

}  // namespace orvane
