/*
 * Builds the gyroscope's starting rotation rate from JSON settings, accepting it only as a list of
 * exactly three numbers.
 */
#include "platform/sdk/LocalGyroscope.h"

#include <vector>

#include "platform/engine/Log.h"

namespace orvane {

LocalGyroscope::Settings LocalGyroscope::Settings::FromJson(const nlohmann::json& json) {
    Settings settings;
    auto rate = SdkSettingsFile::Get(json, "rotationRate", std::vector<float>{0, 0, 0});
    // The size is checked before indexing; a list such as [1, 2] is dropped whole rather than
    // padded.
    if (rate.size() != 3) {
        Log::Warning("[SDK] Gyroscope rotationRate needs three values; using zero");
        return settings;
    }
    settings.rotationRate = {rate[0], rate[1], rate[2]};
    return settings;
}

LocalGyroscope::Settings LocalGyroscope::Settings::Load(const std::filesystem::path& contentRoot) {
    return FromJson(SdkSettingsFile::Read("Gyroscope", contentRoot));
}

}  // namespace orvane
