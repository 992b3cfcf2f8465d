/*
 * Counts held scopes in an integer that the blocker shares and the scopes watch through weak
 * pointers.
 */
#include "platform/ui/InteractionBlocker.h"

#include <utility>

namespace orvane {

InteractionBlocker::Scope::Scope(Scope&& other) noexcept : count_(std::exchange(other.count_, {})) {}

InteractionBlocker::Scope& InteractionBlocker::Scope::operator=(Scope&& other) noexcept {
    if (this != &other) {
        // The scope already held is given back first, or its count would never drop.
        Release();
        count_ = std::exchange(other.count_, {});
    }
    return *this;
}

void InteractionBlocker::Scope::Release() {
    // Emptying count_ first makes a second release find nothing to lower.
    if (auto count = std::exchange(count_, {}).lock()) --*count;
}

InteractionBlocker::Scope InteractionBlocker::Block() {
    ++*count_;
    return Scope(count_);
}

}  // namespace orvane
