/*
 * Opens allowed community links and remembers by GUID which were used. GoToNetwork checks the
 * address first, records and rewards a first use, and then opens the link. The list of used GUIDs
 * is what IsLinkUsed searches and what the two state methods write to the store and read back.
 */
#include "story/community/SocialNetworkService.h"

#include <algorithm>

#include "core/BalanceService.h"
#include "platform/engine/Application.h"
#include "platform/engine/Log.h"
#include "platform/vn/Engine.h"
#include "platform/vn/StateStore.h"
#include "story/community/CommunityLinks.h"

namespace orvane {

namespace {
// Both sides of the comparison pass through this, so " a/b// " and "a/b" are equal, while a
// difference in letter case still counts. Text of blanks or slashes alone becomes empty, which
// IsAllowed refuses.
std::string Normalized(const std::string& url) {
    auto begin = url.find_first_not_of(" \t\r\n");
    if (begin == std::string::npos) return {};
    std::string text = url.substr(begin, url.find_last_not_of(" \t\r\n") - begin + 1);
    while (!text.empty() && text.back() == '/') text.pop_back();
    return text;
}
}  // namespace

std::vector<std::string> SocialNetworkService::AllowedLinks() { return {CommunityLinks::TelegramUrl()}; }

bool SocialNetworkService::IsAllowed(const std::string& url) {
    auto wanted = Normalized(url);
    if (wanted.empty()) return false;
    auto allowed = AllowedLinks();
    return std::any_of(allowed.begin(), allowed.end(), [&](const std::string& link) { return Normalized(link) == wanted; });
}

bool SocialNetworkService::IsLinkUsed(const SocialNetworkData& data) const {
    return std::find(usedLinks_.begin(), usedLinks_.end(), data.GUID()) != usedLinks_.end();
}

void SocialNetworkService::GoToNetwork(const SocialNetworkData& data) {
    if (!IsAllowed(data.URL())) {
        Log::Warning("[Community] Not an allowed address: " + data.URL());
        return;
    }
    if (!IsLinkUsed(data)) {
        usedLinks_.push_back(data.GUID());
        // The balance service saves the global store, and the used link with it.
        if (auto* balance = Engine::TryGetService<BalanceService>()) balance->IncreaseBalance(data.Reward());
    }
    Application::OpenURL(data.URL());
}

void SocialNetworkService::SaveServiceState(StateStore& store) { store.SetRecord(GlobalState{usedLinks_}); }

void SocialNetworkService::LoadServiceState(const StateStore& store) {
    auto state = store.TryGetRecord<GlobalState>();
    // Without a record the list is emptied, so GUIDs held before the load don't stay.
    usedLinks_ = state ? std::move(state->UsedLinks) : std::vector<std::string>{};
}

}  // namespace orvane
