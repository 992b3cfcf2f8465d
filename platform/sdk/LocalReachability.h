/*
 * Holds one reachability value, seeded from the settings at construction and returned unchanged
 * until SetReachability replaces it.
 */
#pragma once
// Reachability set by the settings ("reachability": "ViaLocalArea") or by tests.
#include <filesystem>

#include <nlohmann/json.hpp>

#include "platform/sdk/IReachability.h"
#include "platform/sdk/SdkSettingsFile.h"

namespace orvane {

class LocalReachability final : public IReachability {
public:
    struct Settings {
        NetworkReachability reachability = NetworkReachability::ViaLocalArea;

        static Settings FromJson(const nlohmann::json& json);
        static Settings Load(const std::filesystem::path& contentRoot = SdkSettingsFile::DefaultContentRoot());
    };

    // The default argument reads the settings from disk; passing Settings explicitly avoids that
    // read. Only the value is kept, so later edits to the settings have no effect.
    explicit LocalReachability(Settings settings = Settings::Load()) : reachability_(settings.reachability) {}

    NetworkReachability Reachability() const override { return reachability_; }
    void SetReachability(NetworkReachability reachability) { reachability_ = reachability; }

private:
    NetworkReachability reachability_;
};

}  // namespace orvane
