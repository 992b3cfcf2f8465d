/*
 * Reads the settings key by key, handing each field's present value to json.value as the fallback,
 * so a missing key keeps the default. A key holding the wrong type, null included, throws instead.
 */
#include "story/community/CommunityConfiguration.h"

#include <nlohmann/json.hpp>

namespace orvane {

void from_json(const nlohmann::json& json, CommunityConfiguration& configuration) {
    configuration.TelegramUrl = json.value("TelegramUrl", configuration.TelegramUrl);
    configuration.DiscordUrl = json.value("DiscordUrl", configuration.DiscordUrl);
    configuration.RemoteQuotesUrl = json.value("RemoteQuotesUrl", configuration.RemoteQuotesUrl);
    configuration.JoinRewardSouls = json.value("JoinRewardSouls", configuration.JoinRewardSouls);
}

}  // namespace orvane
