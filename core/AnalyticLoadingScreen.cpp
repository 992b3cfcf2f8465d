/*
 * Turns each visibility change of the loading screen into a start or finish event for the
 * analytics service, which is looked up afresh at each event.
 */
#include "core/AnalyticLoadingScreen.h"

#include "core/AnalyticService.h"
#include "platform/vn/Engine.h"
#include "platform/vn/actors/LoadingScreen.h"

namespace orvane {

void AnalyticLoadingScreen::Awake() {
    auto* loadingScreen = Engine::TryGetService<LoadingScreen>();
    if (!loadingScreen) return;
    // The callback captures this, so the subscription is handed to the component to own and must
    // not outlive it.
    Own(loadingScreen->VisibilityChanged().Subscribe([this](bool visible) {
        if (visible) {
            SendEventLoadingScreenStart();
        } else {
            SendEventLoadingScreenEnd();
        }
    }));
}

void AnalyticLoadingScreen::SendEventLoadingScreenStart() {
    if (auto* analytics = Engine::TryGetService<AnalyticService>()) analytics->SendLoadingScreen(kLoadingStart);
}

void AnalyticLoadingScreen::SendEventLoadingScreenEnd() {
    if (auto* analytics = Engine::TryGetService<AnalyticService>()) analytics->SendLoadingScreen(kLoadingFinish);
}

}  // namespace orvane
