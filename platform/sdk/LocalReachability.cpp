/*
 * Converts reachability values to and from their names and builds the starting value from JSON
 * settings, falling back to ViaLocalArea with a warning when the name is unknown.
 */
#include "platform/sdk/LocalReachability.h"

#include <string>

#include "platform/engine/Log.h"

namespace orvane {

std::string_view ToString(NetworkReachability reachability) {
    switch (reachability) {
        case NetworkReachability::NotReachable: return "NotReachable";
        case NetworkReachability::ViaCarrier: return "ViaCarrier";
        case NetworkReachability::ViaLocalArea: return "ViaLocalArea";
    }
    return "NotReachable";
}

// Compares against ToString's own output, so the names live in one place; a new enum value must be
// added both there and to this list. Matching is case-sensitive, so "viacarrier" gives nullopt.
std::optional<NetworkReachability> ParseNetworkReachability(std::string_view text) {
    for (auto value : {NetworkReachability::NotReachable, NetworkReachability::ViaCarrier,
                       NetworkReachability::ViaLocalArea}) {
        if (ToString(value) == text) return value;
    }
    return std::nullopt;
}

LocalReachability::Settings LocalReachability::Settings::FromJson(const nlohmann::json& json) {
    Settings settings;
    // The default is a name the parser accepts, so using it raises no warning.
    auto text = SdkSettingsFile::Get<std::string>(json, "reachability", "ViaLocalArea");
    if (auto parsed = ParseNetworkReachability(text)) {
        settings.reachability = *parsed;
    } else {
        Log::Warning("[SDK] Unknown reachability '" + text + "'; using ViaLocalArea");
    }
    return settings;
}

LocalReachability::Settings LocalReachability::Settings::Load(const std::filesystem::path& contentRoot) {
    return FromJson(SdkSettingsFile::Read("Reachability", contentRoot));
}

}  // namespace orvane
