#pragma once
// Reads the settings of one SDK stand-in from content/config/sdk/<Name>.json. Settings are
// lenient: a missing file, a broken file or a value of the wrong kind falls back to the defaults
// with a log line, so a bad settings file never stops the game.
#include <filesystem>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/engine/Log.h"

namespace orvane {

class SdkSettingsFile {
public:
    static std::filesystem::path DefaultContentRoot();
    static std::filesystem::path PathOf(std::string_view name, const std::filesystem::path& contentRoot);

    // The settings object; an empty object when the file is missing or is not a JSON object.
    static nlohmann::json Read(std::string_view name, const std::filesystem::path& contentRoot = DefaultContentRoot());

    // `settings[key]` as a T, or `fallback` when it is absent or of another kind.
    template <class T>
    static T Get(const nlohmann::json& settings, std::string_view key, T fallback) {
        if (!settings.is_object()) return fallback;
        auto found = settings.find(key);
        if (found == settings.end() || found->is_null()) return fallback;
        try {
            return found->template get<T>();
        } catch (const nlohmann::json::exception&) {
            Log::Warning("[SDK] Setting '" + std::string(key) + "' has the wrong kind of value; using the default");
            return fallback;
        }
    }
};

}  // namespace orvane
