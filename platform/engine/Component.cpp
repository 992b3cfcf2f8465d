/*
 * Ties a component to its object: access before attachment throws std::logic_error, and a changed
 * enabled flag is passed to the world to reconcile.
 */
#include "platform/engine/Component.h"

#include <stdexcept>

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"

namespace orvane {

GameObject& Component::gameObject() const {
    if (!gameObject_) throw std::logic_error("The component is not attached to an object yet.");
    return *gameObject_;
}

Transform& Component::transform() const { return gameObject().transform(); }

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Before attachment only the flag is stored.
    if (gameObject_) gameObject_->GetWorld().Reconcile(*this);
}

}  // namespace orvane
