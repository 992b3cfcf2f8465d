/*
 * Serves the community addresses from the configuration, looked up on each call, and opens them.
 * Open checks the address against the configured ones, reports the click to analytics, opens the
 * link and, if that link's preference isn't set yet, sets it and grants the souls.
 */
#include "story/community/CommunityLinks.h"

#include "core/AnalyticService.h"
#include "core/BalanceService.h"
#include "platform/engine/Application.h"
#include "platform/engine/Log.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/vn/Engine.h"
#include "story/community/CommunityConfiguration.h"

namespace orvane {

namespace {
const CommunityConfiguration& Settings() { return Engine::GetConfiguration<CommunityConfiguration>(); }
}  // namespace

std::string CommunityLinks::TelegramUrl() { return Settings().TelegramUrl; }
std::string CommunityLinks::DiscordUrl() { return Settings().DiscordUrl; }
int CommunityLinks::JoinRewardSouls() { return Settings().JoinRewardSouls; }
bool CommunityLinks::HasDiscord() { return !DiscordUrl().empty(); }

std::string CommunityLinks::PrimaryUrl(const std::string& locale) {
    if (HasDiscord() && locale != "ru" && locale != "uk") return DiscordUrl();
    return TelegramUrl();
}

bool CommunityLinks::IsAllowed(const std::string& address) {
    return !address.empty() && (address == TelegramUrl() || address == DiscordUrl());
}

bool CommunityLinks::Open(const std::string& address, const std::string& placement) {
    // An empty address is dropped without a warning, since it can stand for a link that is turned
    // off.
    if (address.empty()) return false;
    if (!IsAllowed(address)) {
        Log::Warning("[Community] Not a community address: " + address);
        return false;
    }
    const std::string network = address == DiscordUrl() ? "discord" : "telegram";
    const std::string key = kJoinedKey + network;
    const bool joined = PlayerPrefs::GetInt(key, 0) != 0;
    if (auto* analytics = Engine::TryGetService<AnalyticService>()) {
        // A first click from the placement "menu" is reported as "menu:first", later ones as
        // "menu".
        analytics->SendOtherEvent("community", network, joined ? placement : placement + ":first");
    }
    Application::OpenURL(address);
    if (joined) return false;
    // Saved before the souls are added, so an interruption between the two can't lead to a second
    // grant.
    PlayerPrefs::SetInt(key, 1);
    PlayerPrefs::Save();
    if (auto* balance = Engine::TryGetService<BalanceService>()) {
        balance->IncreaseBalance(Price(CurrencyType::SoulCurrency, JoinRewardSouls()));
    }
    return true;
}

}  // namespace orvane
