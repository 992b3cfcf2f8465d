/*
 * Forwards to a world: a template needs a current one, while a copy is made in the original's own
 * world.
 */
#include "platform/engine/Template.h"

#include "platform/engine/World.h"

namespace orvane {

GameObject& Instantiate(const Template& source, GameObject* parent) {
    return World::Require().Instantiate(source, parent);
}

GameObject& Instantiate(const GameObject& original, GameObject* parent) {
    return original.GetWorld().Instantiate(original, parent);
}

}  // namespace orvane
