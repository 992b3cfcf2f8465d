#pragma once
// A multicast event. Raising walks a snapshot, so handlers may unsubscribe themselves or others;
// a handler added during a raise is first called by the next raise.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/tasks/Subscription.h"

namespace orvane {

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() : state_(std::make_shared<State>()) {}
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    [[nodiscard]] Subscription Subscribe(Handler handler) {
        auto slot = std::make_shared<Slot>(Slot{std::move(handler), true});
        state_->slots.push_back(slot);
        std::weak_ptr<State> weakState = state_;
        std::weak_ptr<Slot> weakSlot = slot;
        return Subscription([weakState, weakSlot] {
            auto state = weakState.lock();
            auto slot = weakSlot.lock();
            if (!state || !slot) return;
            slot->alive = false;
            std::erase(state->slots, slot);
        });
    }

    void Raise(Args... args) const {
        auto snapshot = state_->slots;  // copies shared pointers only
        for (auto& slot : snapshot) {
            if (slot->alive) slot->handler(args...);
        }
    }

    bool HasSubscribers() const { return !state_->slots.empty(); }
    size_t SubscriberCount() const { return state_->slots.size(); }

private:
    struct Slot {
        Handler handler;
        bool alive;
    };
    struct State {
        std::vector<std::shared_ptr<Slot>> slots;
    };
    std::shared_ptr<State> state_;
};

}  // namespace orvane
