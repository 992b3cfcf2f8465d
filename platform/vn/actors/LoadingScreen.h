#pragma once
// The loading screen is up while anyone holds a handle from Show(); the last handle to go hides
// it. Handles may outlive the service.
#include <cstddef>
#include <memory>

#include "platform/tasks/Event.h"
#include "platform/vn/EngineService.h"

namespace orvane {

class LoadingScreen : public EngineService {
    struct State {
        size_t holders = 0;
        Event<bool> visibilityChanged;
    };

public:
    class Handle {
    public:
        Handle() = default;
        Handle(Handle&& other) noexcept : state_(std::move(other.state_)) { other.state_.reset(); }
        Handle& operator=(Handle&& other) noexcept;
        Handle(const Handle&) = delete;
        Handle& operator=(const Handle&) = delete;
        ~Handle() { Release(); }

        // Lets go early; harmless twice.
        void Release();
        bool IsHeld() const { return !state_.expired(); }

    private:
        friend class LoadingScreen;
        explicit Handle(std::weak_ptr<State> state) : state_(std::move(state)) {}
        std::weak_ptr<State> state_;
    };

    LoadingScreen();

    [[nodiscard]] Handle Show();
    bool IsVisible() const { return state_->holders > 0; }
    size_t HolderCount() const { return state_->holders; }
    // Raised with the new visibility when the first handle is taken and when the last goes.
    Event<bool>& VisibilityChanged() { return state_->visibilityChanged; }

private:
    std::shared_ptr<State> state_;
};

}  // namespace orvane
