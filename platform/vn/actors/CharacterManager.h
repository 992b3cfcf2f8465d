#pragma once
// The characters of the stage, by id.
#include <string>
#include <string_view>

#include "platform/vn/actors/ActorManager.h"
#include "platform/vn/actors/CharacterActor.h"

namespace orvane {

class CharacterManager : public ActorManager<CharacterActor> {
public:
    // The character's display name; the id itself for a character that has no actor.
    std::string GetDisplayName(std::string_view id) const;
};

}  // namespace orvane
