/*
 * Keeps a map from item id to an unlocked flag, in which a missing id reads as locked. Changes
 * pass through SetUnlocked, which raises the event only when the readable state differs; LoadState
 * replaces the map silently.
 */
#include "platform/vn/actors/UnlockableManager.h"

#include "platform/vn/actors/JsonRead.h"

namespace orvane {

bool UnlockableManager::IsUnlocked(std::string_view id) const {
    auto it = items_.find(id);
    return it != items_.end() && it->second;
}

void UnlockableManager::SetUnlocked(const std::string& id, bool unlocked) {
    if (id.empty()) return;
    auto [it, added] = items_.try_emplace(id, unlocked);
    if (!added) {
        if (it->second == unlocked) return;
        it->second = unlocked;
    } else if (!unlocked) {
        return;  // locked already, as every unknown item is
    }
    // Copied because id may refer to a map key, which a handler calling LoadState would destroy.
    const std::string changed = id;
    itemUpdated_.Raise(changed, unlocked);
}

nlohmann::json UnlockableManager::SaveState() const {
    // Created as an object so that an empty map saves as {} rather than null.
    nlohmann::json items = nlohmann::json::object();
    for (const auto& [id, unlocked] : items_) items[id] = unlocked;
    return {{"items", std::move(items)}};
}

void UnlockableManager::LoadState(const nlohmann::json& state) {
    items_.clear();
    if (auto* items = JsonRead::Object(state, "items")) {
        for (const auto& [id, unlocked] : items->items()) {
            if (!id.empty() && unlocked.is_boolean()) items_[id] = unlocked.get<bool>();
        }
    }
}

}  // namespace orvane
