/*
 * Counts holders in a state that the service owns and the handles reference weakly, so a handle
 * released after the service is gone does nothing. Listeners hear only the steps from 0 to 1 and
 * from 1 to 0.
 */
#include "platform/vn/actors/LoadingScreen.h"

namespace orvane {

LoadingScreen::LoadingScreen() : state_(std::make_shared<State>()) {}

LoadingScreen::Handle& LoadingScreen::Handle::operator=(Handle&& other) noexcept {
    if (this != &other) {
        Release();
        state_ = std::move(other.state_);
        other.state_.reset();
    }
    return *this;
}

void LoadingScreen::Handle::Release() {
    // Keeps the state alive through Raise(), even if a listener destroys the service.
    auto state = state_.lock();
    state_.reset();
    if (!state || state->holders == 0) return;
    if (--state->holders == 0) state->visibilityChanged.Raise(false);
}

LoadingScreen::Handle LoadingScreen::Show() {
    if (state_->holders++ == 0) state_->visibilityChanged.Raise(true);
    return Handle(state_);
}

}  // namespace orvane
