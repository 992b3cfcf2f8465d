#pragma once
// A weak handle to a game object or component. Code that outlives a frame keeps one and checks it:
// Get() answers null from the moment the target is destroyed.
#include <memory>
#include <type_traits>

#include "platform/engine/Object.h"

namespace orvane {

template <class T>
class Ref {
    static_assert(std::is_base_of_v<Object, T>, "Ref watches game objects and components");

public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    // The target must already belong to the world (not inside its own constructor).
    Ref(T& target) : weak_(std::shared_ptr<T>(target.shared_from_this(), &target)) {}
    Ref(T* target) {
        if (target) *this = Ref(*target);
    }
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other) : weak_(other.weak_) {}

    bool IsAlive() const { return Get() != nullptr; }
    T* Get() const {
        auto target = weak_.lock();
        return target && !target->IsDestroyed() ? target.get() : nullptr;
    }
    T* operator->() const { return Get(); }
    explicit operator bool() const { return IsAlive(); }
    void Reset() { weak_.reset(); }

    // True once the world has freed the target (end of the frame it was destroyed in).
    bool IsFreed() const { return weak_.expired(); }

private:
    template <class U>
    friend class Ref;
    std::weak_ptr<T> weak_;
};

}  // namespace orvane
