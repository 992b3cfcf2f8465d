/*
 * Acts out an ad SDK from settings: delays, failures, the consent answer and the reward all come
 * from there. Each ad kind has its own unit, which goes from Empty to Loading, Ready, Showing and
 * back to Empty. Initialize must have completed before Load or Show can work. Callbacks are raised
 * from work queued on the dispatcher, not inside the calls themselves, and state is updated before
 * the matching event so that handlers can call back in.
 */
#include "platform/sdk/LocalAdsSdk.h"

#include "platform/engine/Log.h"

namespace orvane {

std::string_view ToString(AdKind kind) { return kind == AdKind::Rewarded ? "Rewarded" : "Interstitial"; }

std::string_view ToString(AdConsent consent) {
    switch (consent) {
        case AdConsent::Unknown: return "Unknown";
        case AdConsent::Granted: return "Granted";
        case AdConsent::Denied: return "Denied";
    }
    return "Unknown";
}

// Compares with the ToString names, so the match is exact and "granted" finds nothing. A new
// consent value has to be added to this list as well as to ToString.
std::optional<AdConsent> ParseAdConsent(std::string_view text) {
    for (auto consent : {AdConsent::Unknown, AdConsent::Granted, AdConsent::Denied}) {
        if (ToString(consent) == text) return consent;
    }
    return std::nullopt;
}

namespace {
LocalAdsSdk::UnitSettings UnitFromJson(const nlohmann::json& json, const char* key) {
    LocalAdsSdk::UnitSettings unit;
    auto found = json.is_object() ? json.find(key) : json.end();
    // Without an object, or without this key in it, the unit keeps the defaults of its struct.
    if (!json.is_object() || found == json.end()) return unit;
    unit.readyDelaySeconds = SdkSettingsFile::Get(*found, "readyDelaySeconds", unit.readyDelaySeconds);
    unit.loadFails = SdkSettingsFile::Get(*found, "loadFails", unit.loadFails);
    unit.showFails = SdkSettingsFile::Get(*found, "showFails", unit.showFails);
    return unit;
}
}  // namespace

LocalAdsSdk::Settings LocalAdsSdk::Settings::FromJson(const nlohmann::json& json) {
    Settings settings;
    settings.rewarded = UnitFromJson(json, "rewarded");
    settings.interstitial = UnitFromJson(json, "interstitial");
    settings.autoLoad = SdkSettingsFile::Get(json, "autoLoad", settings.autoLoad);
    settings.adDurationSeconds = SdkSettingsFile::Get(json, "adDurationSeconds", settings.adDurationSeconds);
    settings.userSkipsRewarded = SdkSettingsFile::Get(json, "userSkipsRewarded", settings.userSkipsRewarded);
    auto consent = SdkSettingsFile::Get<std::string>(json, "consentAnswer", "Granted");
    // An unknown answer leaves consentAnswer at its initial value. The warning names Granted, so
    // the two must stay in agreement.
    if (auto parsed = ParseAdConsent(consent)) {
        settings.consentAnswer = *parsed;
    } else {
        Log::Warning("[SDK] Unknown ad consent '" + consent + "'; using Granted");
    }
    settings.adPlatform = SdkSettingsFile::Get(json, "adPlatform", settings.adPlatform);
    settings.adSource = SdkSettingsFile::Get(json, "adSource", settings.adSource);
    settings.impressionRevenue = SdkSettingsFile::Get(json, "impressionRevenue", settings.impressionRevenue);
    settings.revenueCurrency = SdkSettingsFile::Get(json, "revenueCurrency", settings.revenueCurrency);
    return settings;
}

LocalAdsSdk::Settings LocalAdsSdk::Settings::Load(const std::filesystem::path& contentRoot) {
    return FromJson(SdkSettingsFile::Read("Ads", contentRoot));
}

LocalAdsSdk::LocalAdsSdk(Settings settings) : settings_(std::move(settings)) {}

void LocalAdsSdk::Initialize(bool useConsentFlow) {
    // A repeated call, whether the first is pending or done, queues no second OnInitialized.
    if (initialized_ || initializing_) return;
    initializing_ = true;
    dispatcher_.NextFrame([this, useConsentFlow] {
        // Consent is tested when the frame comes, not at the call, so an answer given in between
        // is kept; only Unknown is replaced.
        if (useConsentFlow && consent_ == AdConsent::Unknown) consent_ = settings_.consentAnswer;
        initializing_ = false;
        // Set before the event, since a handler that calls Load would otherwise be refused as not
        // initialized.
        initialized_ = true;
        OnInitialized.Raise();
        // Runs after the handlers. If one of them has already started a load, the unit is no
        // longer Empty and the Load here does nothing.
        if (settings_.autoLoad) {
            Load(AdKind::Rewarded);
            Load(AdKind::Interstitial);
        }
    });
}

void LocalAdsSdk::Load(AdKind kind) {
    if (!initialized_) {
        dispatcher_.NextFrame([this, kind] { OnAdLoadFailed.Raise(kind, kNotInitializedError); });
        return;
    }
    auto& unit = UnitOf(kind);
    // A unit that is loading, ready or showing ignores the request, with no callback for it.
    if (unit.state != UnitState::Empty) return;
    unit.state = UnitState::Loading;
    // Numbers this load so that its delayed callback can tell whether it is still the current one.
    // If load 1 is waiting and the unit has moved on to 2, the callback of 1 changes nothing.
    int generation = ++unit.generation;
    dispatcher_.After(settings_.Unit(kind).readyDelaySeconds, [this, kind, generation] {
        auto& current = UnitOf(kind);
        if (current.generation != generation || current.state != UnitState::Loading) return;
        // Read when the delay ends, so switching loadFails during the wait still affects this
        // load.
        if (settings_.Unit(kind).loadFails) {
            // Emptied before the event so that a handler may call Load again at once; autoLoad
            // does not retry a failed load.
            current.state = UnitState::Empty;
            OnAdLoadFailed.Raise(kind, kNoFillError);
            return;
        }
        current.state = UnitState::Ready;
        OnAdLoaded.Raise(kind);
    });
}

bool LocalAdsSdk::IsReady(AdKind kind) const { return initialized_ && UnitOf(kind).state == UnitState::Ready; }

bool LocalAdsSdk::IsShowing(AdKind kind) const { return UnitOf(kind).state == UnitState::Showing; }

void LocalAdsSdk::Show(AdKind kind, std::string_view placementText) {
    // The queued callbacks run after Show has returned, when the caller's text may be gone, so
    // they capture this copy.
    std::string placement(placementText);
    // Only the pointer to the error text is captured, so the text must outlive the wait for the
    // next frame.
    auto fail = [this, kind](const char* error) {
        dispatcher_.NextFrame([this, kind, error] { OnAdShowFailed.Raise(kind, error); });
    };
    if (!initialized_) return fail(kNotInitializedError);
    auto& unit = UnitOf(kind);
    // The state is left alone here, so a load in progress carries on after the refusal.
    if (unit.state != UnitState::Ready) return fail(kNotReadyError);
    if (settings_.Unit(kind).showFails) {
        // The loaded ad is spent either way.
        unit.state = UnitState::Empty;
        dispatcher_.NextFrame([this, kind] {
            OnAdShowFailed.Raise(kind, kShowFailedError);
            if (settings_.autoLoad) Load(kind);
        });
        return;
    }
    // Set at once, not when the ad opens, so a second Show in the same frame fails as not ready
    // and a Load is ignored.
    unit.state = UnitState::Showing;
    AdImpression impression{kind,
                            placement,
                            settings_.adPlatform,
                            settings_.adSource,
                            kind == AdKind::Rewarded ? "REWARDED" : "INTERSTITIAL",
                            settings_.impressionRevenue,
                            settings_.revenueCurrency};
    dispatcher_.NextFrame([this, kind, placement, impression] {
        OnAdOpened.Raise(kind, placement);
        OnAdImpression.Raise(impression);
    });
    // The skip switch is read when the ad ends, as a user would decide while watching.
    dispatcher_.After(settings_.adDurationSeconds, [this, kind, placement] {
        // The reward comes a frame before the close, so a handler of OnAdClosed can already know
        // whether it was earned. With a duration of 5 seconds, the reward is raised after 5
        // seconds and the close on the frame after that.
        if (kind == AdKind::Rewarded && !settings_.userSkipsRewarded) OnRewardEarned.Raise(placement);
        dispatcher_.NextFrame([this, kind, placement] {
            // Empty before OnAdClosed, so a handler can load the next ad itself; the automatic
            // Load below then finds the unit busy and does nothing.
            UnitOf(kind).state = UnitState::Empty;
            OnAdClosed.Raise(kind, placement);
            if (settings_.autoLoad) Load(kind);
        });
    });
}

}  // namespace orvane
