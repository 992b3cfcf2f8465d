/*
 * Resolves a display name by lookup alone, so asking for one never adds an actor.
 */
#include "platform/vn/actors/CharacterManager.h"

namespace orvane {

std::string CharacterManager::GetDisplayName(std::string_view id) const {
    if (const CharacterActor* actor = TryGetActor(id)) return actor->DisplayName();
    return std::string(id);
}

}  // namespace orvane
