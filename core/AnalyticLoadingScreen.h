#pragma once
// Reports the loading screen's start and end to analytics ("LoadingStart", "LoadingFinish").
// Placed on the loading screen's object; when it wakes it follows the engine's LoadingScreen, so
// each show and hide is reported. Without the analytics service nothing is sent.
#include "platform/engine/Component.h"

namespace orvane {

class AnalyticLoadingScreen : public Component {
public:
    static constexpr const char* kLoadingStart = "LoadingStart";
    static constexpr const char* kLoadingFinish = "LoadingFinish";

    void SendEventLoadingScreenStart();
    void SendEventLoadingScreenEnd();

protected:
    void Awake() override;
};

}  // namespace orvane
