#pragma once
// Where game code reaches the device SDKs. They exist before the engine does (the start-up asks
// the analytics SDK before the engine starts), so they live in one shared set, made of the local
// stand-ins (files in the data folder, settings from the content root) unless a test or a phone
// build puts others in first. The engine service gives the same set to the services.
#include "platform/sdk/SdkServices.h"
#include "platform/vn/EngineService.h"

namespace orvane {

class SdkHost final : public EngineService {
public:
    // Made on first use; reset between tests.
    static SdkServices& Shared();
    static void Replace(SdkServices services);

    IAnalyticsSdk& Analytics() { return *Shared().analytics; }
    IAdsSdk& Ads() { return *Shared().ads; }
    IStoreSdk& Store() { return *Shared().store; }
    INotificationsSdk& Notifications() { return *Shared().notifications; }
    IVibration& Vibration() { return *Shared().vibration; }
    IGyroscope& Gyroscope() { return *Shared().gyroscope; }
    IReachability& Reachability() { return *Shared().reachability; }
    DebugConsole& Console() { return *Shared().console; }
};

}  // namespace orvane
