/*
 * Fills the start-up settings from JSON. The logo, fake-loading, test-build and logo-length values
 * keep what the object already held when their key is missing; a key of the wrong type makes the
 * JSON library throw.
 */
#include "app/game/BootstrapSettings.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace orvane {

void from_json(const nlohmann::json& json, BootstrapSettings& settings) {
    if (auto loading = json.find("Loading"); loading != json.end() && loading->is_object()) {
        settings.Loading.ShowLogo = loading->value("ShowLogo", settings.Loading.ShowLogo);
        settings.Loading.FakeLoading = loading->value("FakeLoading", settings.Loading.FakeLoading);
    }
    settings.TestBuild = json.value("TestBuild", settings.TestBuild);
    settings.LogoSeconds = json.value("LogoSeconds", settings.LogoSeconds);
    if (auto test = json.find("TestBuildSettings"); test != json.end() && test->is_object()) {
        // Text other than "ReadOnly" gives Everything. Missing keys in this block take the
        // literals here, not the object's current values.
        auto mode = test->value("SkipMode", std::string("Everything"));
        settings.TestBuildOptions.SkipMode = mode == "ReadOnly" ? PlayerSkipMode::ReadOnly : PlayerSkipMode::Everything;
        // 250 becomes 100 and -5 becomes 0.
        settings.TestBuildOptions.SkipTimeScale = std::clamp(test->value("SkipTimeScale", 100), 0, 100);
        settings.TestBuildOptions.TestBuildVariable = test->value("TestBuildVariable", std::string("G_TestBuild"));
    }
}

}  // namespace orvane
