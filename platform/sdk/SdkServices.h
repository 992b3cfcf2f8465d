#pragma once
// The device SDKs the game talks to, together. The app and tests make the local stand-ins with
// CreateLocal; a phone build would put the real SDKs behind the same interfaces.
#include <filesystem>
#include <memory>

#include "platform/sdk/DebugConsole.h"
#include "platform/sdk/IAdsSdk.h"
#include "platform/sdk/IAnalyticsSdk.h"
#include "platform/sdk/IGyroscope.h"
#include "platform/sdk/INotificationsSdk.h"
#include "platform/sdk/IReachability.h"
#include "platform/sdk/IStoreSdk.h"
#include "platform/sdk/IVibration.h"
#include "platform/sdk/SdkSettingsFile.h"

namespace orvane {

struct SdkServices {
    std::shared_ptr<IAnalyticsSdk> analytics;
    std::shared_ptr<IAdsSdk> ads;
    std::shared_ptr<IStoreSdk> store;
    std::shared_ptr<INotificationsSdk> notifications;
    std::shared_ptr<IVibration> vibration;
    std::shared_ptr<IGyroscope> gyroscope;
    std::shared_ptr<IReachability> reachability;
    std::shared_ptr<DebugConsole> console;

    // Files go to `dataFolder`; settings come from content/config/sdk/ under `contentRoot`.
    static SdkServices CreateLocal(const std::filesystem::path& dataFolder,
                                   const std::filesystem::path& contentRoot = SdkSettingsFile::DefaultContentRoot());
};

}  // namespace orvane
