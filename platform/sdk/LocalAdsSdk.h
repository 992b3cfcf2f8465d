#pragma once
// A placeholder ad network. An ad is ready a set delay (unscaled time) after it is asked for; a
// show opens on the next frame with its impression, runs for the ad's duration, then earns the
// reward (rewarded ads, unless the user skips) and closes on the frame after. With auto-loading
// on, the SDK loads both kinds when initialized and after every show, as mediation SDKs do.
#include <array>
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/sdk/IAdsSdk.h"
#include "platform/sdk/SdkDispatcher.h"
#include "platform/sdk/SdkSettingsFile.h"

namespace orvane {

class LocalAdsSdk final : public IAdsSdk {
public:
    struct UnitSettings {
        double readyDelaySeconds = 2;
        bool loadFails = false;
        bool showFails = false;
    };

    struct Settings {
        UnitSettings rewarded;
        UnitSettings interstitial;
        bool autoLoad = true;
        double adDurationSeconds = 5;
        bool userSkipsRewarded = false;
        // What the consent form answers when the consent flow asks.
        AdConsent consentAnswer = AdConsent::Granted;
        std::string adPlatform = "LocalAds";
        std::string adSource = "LocalNetwork";
        double impressionRevenue = 0.01;
        std::string revenueCurrency = "USD";

        UnitSettings& Unit(AdKind kind) { return kind == AdKind::Rewarded ? rewarded : interstitial; }
        static Settings FromJson(const nlohmann::json& json);
        static Settings Load(const std::filesystem::path& contentRoot = SdkSettingsFile::DefaultContentRoot());
    };

    static constexpr const char* kNotInitializedError = "Ads are not initialized";
    static constexpr const char* kNotReadyError = "Ad is not ready";
    static constexpr const char* kNoFillError = "No fill";
    static constexpr const char* kShowFailedError = "Ad failed to show";

    explicit LocalAdsSdk(Settings settings = Settings::Load());

    void Initialize(bool useConsentFlow) override;
    bool IsInitialized() const override { return initialized_; }
    void SetConsent(AdConsent consent) override { consent_ = consent; }
    AdConsent Consent() const override { return consent_; }
    void Load(AdKind kind) override;
    bool IsReady(AdKind kind) const override;
    void Show(AdKind kind, std::string_view placement) override;

    // Changes apply from the next call.
    Settings& GetSettings() { return settings_; }
    bool IsShowing(AdKind kind) const;

private:
    enum class UnitState { Empty, Loading, Ready, Showing };
    struct Unit {
        UnitState state = UnitState::Empty;
        int generation = 0;  // tells a stale load apart from the current one
    };

    Unit& UnitOf(AdKind kind) { return units_[static_cast<size_t>(kind)]; }
    const Unit& UnitOf(AdKind kind) const { return units_[static_cast<size_t>(kind)]; }

    Settings settings_;
    SdkDispatcher dispatcher_;
    bool initializing_ = false;
    bool initialized_ = false;
    AdConsent consent_ = AdConsent::Unknown;
    std::array<Unit, 2> units_{};
};

}  // namespace orvane
