#pragma once
// Unlockable items (story pictures and the like) by id. The state is installation-wide, so a
// reset of the game state leaves it alone; it is kept in the global store.
#include <map>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/tasks/Event.h"
#include "platform/vn/EngineService.h"

namespace orvane {

class UnlockableManager : public EngineService {
public:
    // An item never set is locked.
    bool IsUnlocked(std::string_view id) const;
    void UnlockItem(const std::string& id) { SetUnlocked(id, true); }
    void LockItem(const std::string& id) { SetUnlocked(id, false); }
    // Ids of every item set so far, with their state, sorted by id.
    const std::map<std::string, bool, std::less<>>& Items() const { return items_; }

    // Raised with the id and its new state when an item changes (not on load).
    Event<const std::string&, bool>& ItemUpdated() { return itemUpdated_; }

    // {"items": {"id": true|false, ...}}
    nlohmann::json SaveState() const;
    void LoadState(const nlohmann::json& state);

private:
    void SetUnlocked(const std::string& id, bool unlocked);

    std::map<std::string, bool, std::less<>> items_;
    Event<const std::string&, bool> itemUpdated_;
};

}  // namespace orvane
