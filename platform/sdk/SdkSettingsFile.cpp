/*
 * Locates and reads one settings file per name, always handing back a JSON object so that callers
 * can look up keys without checking first.
 */
#include "platform/sdk/SdkSettingsFile.h"

#include <fstream>

namespace orvane {

std::filesystem::path SdkSettingsFile::DefaultContentRoot() {
#ifdef ORVANE_CONTENT_DIR
    return ORVANE_CONTENT_DIR;
#else
    return "content";
#endif
}

std::filesystem::path SdkSettingsFile::PathOf(std::string_view name, const std::filesystem::path& contentRoot) {
    return contentRoot / "config" / "sdk" / (std::string(name) + ".json");
}

nlohmann::json SdkSettingsFile::Read(std::string_view name, const std::filesystem::path& contentRoot) {
    auto path = PathOf(name, contentRoot);
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::Warning("[SDK] No settings file " + path.string() + "; using the defaults");
        return nlohmann::json::object();
    }
    // With exceptions off, a syntax error yields a discarded value, which is not an object either,
    // so the check below covers both broken JSON and valid JSON such as a list.
    auto settings = nlohmann::json::parse(in, nullptr, /*allow_exceptions=*/false);
    if (!settings.is_object()) {
        Log::Error("[SDK] Settings file " + path.string() + " is not a JSON object; using the defaults");
        return nlohmann::json::object();
    }
    return settings;
}

}  // namespace orvane
