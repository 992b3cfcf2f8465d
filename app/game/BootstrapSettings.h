#pragma once
// What the start-up scene is set up with: the logo and fake-loading switches, and what a test
// build changes (content/config/BootstrapSettings.json).
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "platform/vn/Configuration.h"
#include "platform/vn/ScriptPlayer.h"

namespace orvane {

struct LoadingSettings {
    bool ShowLogo = true;
    bool FakeLoading = true;
};

struct TestBuildSettings {
    PlayerSkipMode SkipMode = PlayerSkipMode::Everything;
    int SkipTimeScale = 100;  // 0 to 100
    std::string TestBuildVariable = "G_TestBuild";
};

class BootstrapSettings final : public Configuration {
public:
    static constexpr const char* kName = "BootstrapSettings";

    LoadingSettings Loading;
    bool TestBuild = false;
    TestBuildSettings TestBuildOptions;
    double LogoSeconds = 2.0;  // length of the logo clip

    friend void from_json(const nlohmann::json& json, BootstrapSettings& settings);
};

}  // namespace orvane
