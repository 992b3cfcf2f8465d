#pragma once
// A gyroscope whose rotation rate is set by the settings ("rotationRate": [x, y, z]) or by tests.
#include <filesystem>

#include <nlohmann/json.hpp>

#include "platform/sdk/IGyroscope.h"
#include "platform/sdk/SdkSettingsFile.h"

namespace orvane {

class LocalGyroscope final : public IGyroscope {
public:
    struct Settings {
        RotationRate rotationRate;

        static Settings FromJson(const nlohmann::json& json);
        static Settings Load(const std::filesystem::path& contentRoot = SdkSettingsFile::DefaultContentRoot());
    };

    explicit LocalGyroscope(Settings settings = Settings::Load()) : rate_(settings.rotationRate) {}

    bool Enabled() const override { return enabled_; }
    void SetEnabled(bool enabled) override { enabled_ = enabled; }
    RotationRate RotationRateUnbiased() const override { return enabled_ ? rate_ : RotationRate{}; }

    void SetRotationRate(RotationRate rate) { rate_ = rate; }

private:
    bool enabled_ = false;
    RotationRate rate_;
};

}  // namespace orvane
