#pragma once
// One community link as content (content/SocialNetwork/<name>.json): its identity, the address
// and the reward for its first use.
//   {"_guid": "5f0c...", "_url": "https://t.me/...", "_reward": {"type": "SoulCurrency", "value": 5}}
#include <optional>
#include <string>
#include <string_view>

#include "core/Price.h"

namespace orvane {

class SocialNetworkData {
public:
    SocialNetworkData() = default;
    SocialNetworkData(std::string guid, std::string url, Price reward)
        : guid_(std::move(guid)), url_(std::move(url)), reward_(reward) {}

    // None, with an error line, when the asset is missing or has no GUID.
    static std::optional<SocialNetworkData> Load(std::string_view path);

    const std::string& GUID() const { return guid_; }
    const std::string& URL() const { return url_; }
    const Price& Reward() const { return reward_; }

private:
    std::string guid_;
    std::string url_;
    Price reward_{CurrencyType::SoulCurrency, 5};
};

}  // namespace orvane
