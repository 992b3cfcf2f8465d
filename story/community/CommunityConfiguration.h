#pragma once
// The addresses the community features use (content/config/CommunityConfiguration.json): the
// messenger channel, the chat-community invite (empty turns it off), the remote loading-quotes
// file (empty turns its refresh off) and the souls granted for joining.
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "platform/vn/Configuration.h"

namespace orvane {

class CommunityConfiguration final : public Configuration {
public:
    static constexpr const char* kName = "CommunityConfiguration";

    std::string TelegramUrl;
    std::string DiscordUrl;
    std::string RemoteQuotesUrl;
    int JoinRewardSouls = 5;

    friend void from_json(const nlohmann::json& json, CommunityConfiguration& configuration);
};

}  // namespace orvane
