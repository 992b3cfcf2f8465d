/*
 * Ties an unsubscribe action to the lifetime of a move-only handle, so that the action runs at
 * most once. Moving passes the action on and leaves the source inactive; the bag ends its
 * subscriptions by destroying the handles.
 */
#pragma once
// A handle that keeps one event handler subscribed; destroying or resetting it unsubscribes.
#include <functional>
#include <utility>
#include <vector>

namespace orvane {

class Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::function<void()> unsubscribe) : unsubscribe_(std::move(unsubscribe)) {}
    // Exchanging with an empty function guarantees that the moved-from handle has nothing left to
    // run.
    Subscription(Subscription&& other) noexcept : unsubscribe_(std::exchange(other.unsubscribe_, {})) {}
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            // The handler held so far is unsubscribed before the new one is taken over.
            Reset();
            unsubscribe_ = std::exchange(other.unsubscribe_, {});
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { Reset(); }

    void Reset() {
        // The member is emptied before the call, so a Reset reached from inside the action does
        // nothing.
        if (auto unsubscribe = std::exchange(unsubscribe_, {})) unsubscribe();
    }
    bool IsActive() const { return static_cast<bool>(unsubscribe_); }

private:
    std::function<void()> unsubscribe_;
};

// Several subscriptions owned together, e.g. by one component.
class SubscriptionBag {
public:
    void Add(Subscription subscription) { subscriptions_.push_back(std::move(subscription)); }
    SubscriptionBag& operator+=(Subscription subscription) {
        Add(std::move(subscription));
        return *this;
    }
    void Clear() { subscriptions_.clear(); }
    size_t Size() const { return subscriptions_.size(); }

private:
    std::vector<Subscription> subscriptions_;
};

}  // namespace orvane
