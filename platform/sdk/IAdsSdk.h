#pragma once
// What the game asks of the ad mediation SDK: initialization with consent, rewarded and
// interstitial ads that load, report readiness and show, and the callbacks of a show. Every
// callback is raised on the main thread.
#include <optional>
#include <string>
#include <string_view>

#include "platform/tasks/Event.h"

namespace orvane {

enum class AdKind { Rewarded, Interstitial };
enum class AdConsent { Unknown, Granted, Denied };

std::string_view ToString(AdKind kind);
std::string_view ToString(AdConsent consent);
std::optional<AdConsent> ParseAdConsent(std::string_view text);

// The revenue report of one shown ad.
struct AdImpression {
    AdKind kind = AdKind::Rewarded;
    std::string placement;
    std::string adPlatform;  // the SDK's short name
    std::string adSource;    // the ad network that served it
    std::string adFormat;    // "REWARDED" or "INTERSTITIAL"
    double revenue = 0;
    std::string currency;
};

class IAdsSdk {
public:
    virtual ~IAdsSdk() = default;

    // With the consent flow on, a consent that is still unknown is asked for before the SDK
    // reports itself initialized.
    virtual void Initialize(bool useConsentFlow) = 0;
    virtual bool IsInitialized() const = 0;
    virtual void SetConsent(AdConsent consent) = 0;
    virtual AdConsent Consent() const = 0;

    virtual void Load(AdKind kind) = 0;
    virtual bool IsReady(AdKind kind) const = 0;
    // Returns once the show is requested; the show's callbacks follow on later frames.
    virtual void Show(AdKind kind, std::string_view placement) = 0;

    Event<> OnInitialized;
    Event<AdKind> OnAdLoaded;
    Event<AdKind, const std::string&> OnAdLoadFailed;  // error
    Event<AdKind, const std::string&> OnAdOpened;      // placement
    Event<const AdImpression&> OnAdImpression;
    Event<AdKind, const std::string&> OnAdShowFailed;  // error
    Event<const std::string&> OnRewardEarned;          // placement; rewarded ads only
    Event<AdKind, const std::string&> OnAdClosed;      // placement
};

}  // namespace orvane
