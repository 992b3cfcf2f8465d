#pragma once
// The two community addresses and their one-time reward: the first opening of each grants souls,
// remembered in the preference "CommunityJoined_" + "telegram" or "discord". Only those two
// addresses are ever opened.
#include <string>

namespace orvane {

class CommunityLinks {
public:
    static constexpr const char* kJoinedKey = "CommunityJoined_";

    static std::string TelegramUrl();
    static std::string DiscordUrl();
    static int JoinRewardSouls();
    static bool HasDiscord();
    // The chat community, unless the player reads Russian or Ukrainian or it is off.
    static std::string PrimaryUrl(const std::string& locale);
    // Opens the address; true only for the first opening of that link, once its souls are granted.
    static bool Open(const std::string& address, const std::string& placement);
    // One of the two community addresses (an empty one is none).
    static bool IsAllowed(const std::string& address);
};

}  // namespace orvane
