/*
 * Reads a community link from a JSON asset, turning each standard exception inside the try block
 * into one error line and an empty result.
 */
#include "story/community/SocialNetworkData.h"

#include <nlohmann/json.hpp>

#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"

namespace orvane {

std::optional<SocialNetworkData> SocialNetworkData::Load(std::string_view path) {
    auto json = Resources::LoadJson(path);
    try {
        if (!json || !json->is_object()) throw std::invalid_argument("not found");
        auto guid = json->value("_guid", std::string());
        if (guid.empty()) throw std::invalid_argument("it has no GUID");
        Price reward(CurrencyType::SoulCurrency, 5);
        // Without this key the reward stays at 5 SoulCurrency; a reward whose conversion throws
        // rejects the whole link.
        if (json->contains("_reward")) reward = json->at("_reward").get<Price>();
        return SocialNetworkData(std::move(guid), json->value("_url", std::string()), reward);
    } catch (const std::exception& error) {
        Log::Error("Social network link " + std::string(path) + " could not be read: " + error.what());
        return std::nullopt;
    }
}

}  // namespace orvane
