#pragma once
// The rewards of the community link assets: the first use of each link grants its reward, kept by
// the link's GUID in the global store (not per game slot). Only addresses of the allowed list are
// opened.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/vn/EngineService.h"
#include "platform/vn/IStatefulService.h"
#include "story/community/SocialNetworkData.h"

namespace orvane {

class SocialNetworkService final : public EngineService, public IStatefulService {
public:
    struct GlobalState {
        std::vector<std::string> UsedLinks;
        NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(GlobalState, UsedLinks)
    };

    // The addresses a link may have: the messenger channel.
    static std::vector<std::string> AllowedLinks();
    // Trimmed, without trailing '/', and in the list.
    static bool IsAllowed(const std::string& url);

    bool IsLinkUsed(const SocialNetworkData& data) const;
    // Rewards the first use and opens the address; an address outside the list does neither.
    void GoToNetwork(const SocialNetworkData& data);

    bool IsBoundTo(StoreKind kind) const override { return kind == StoreKind::Global; }
    void SaveServiceState(StateStore& store) override;
    void LoadServiceState(const StateStore& store) override;

private:
    std::vector<std::string> usedLinks_;
};

}  // namespace orvane
