#include "platform/sdk/SdkServices.h"

#include "platform/sdk/LocalAdsSdk.h"
#include "platform/sdk/LocalAnalyticsSdk.h"
#include "platform/sdk/LocalGyroscope.h"
#include "platform/sdk/LocalNotifications.h"
#include "platform/sdk/LocalReachability.h"
#include "platform/sdk/LocalStore.h"
#include "platform/sdk/LocalVibration.h"

namespace orvane {

SdkServices SdkServices::CreateLocal(const std::filesystem::path& dataFolder, const std::filesystem::path& contentRoot) {
    SdkServices services;
    // Analytics, store and notifications also get the data folder. Vibration and the console take
    // neither folder nor settings.
    services.analytics = std::make_shared<LocalAnalyticsSdk>(dataFolder, LocalAnalyticsSdk::Settings::Load(contentRoot));
    services.ads = std::make_shared<LocalAdsSdk>(LocalAdsSdk::Settings::Load(contentRoot));
    services.store = std::make_shared<LocalStore>(dataFolder, LocalStore::Settings::Load(contentRoot));
    services.notifications =
        std::make_shared<LocalNotifications>(dataFolder, LocalNotifications::Settings::Load(contentRoot));
    services.vibration = std::make_shared<LocalVibration>();
    services.gyroscope = std::make_shared<LocalGyroscope>(LocalGyroscope::Settings::Load(contentRoot));
    services.reachability = std::make_shared<LocalReachability>(LocalReachability::Settings::Load(contentRoot));
    services.console = std::make_shared<DebugConsole>();
    return services;
}

}  // namespace orvane
