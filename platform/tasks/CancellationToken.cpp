/*
 * Implements cancellation as a state shared by a source and its tokens, with a list of callbacks
 * that Cancel runs at most once each. Registrations hold that state weakly and take their callback
 * out when reset. Linked sources are built from the same parts: the child registers a callback
 * with each parent.
 */
#include "platform/tasks/CancellationToken.h"

#include <list>

#include "platform/tasks/OperationCanceled.h"

namespace orvane {

struct CancellationRegistration::Callback {
    std::function<void()> run;
    // Cleared when the callback has run or been unregistered, whichever comes first.
    bool alive = true;
    // Where it sits in its state's list, so unregistering is O(1) with many waiters on one token.
    std::list<std::shared_ptr<Callback>>::iterator self;
};

namespace detail {
struct CancellationState {
    bool canceled = false;
    std::list<std::shared_ptr<CancellationRegistration::Callback>> callbacks;
    std::vector<CancellationRegistration> parentLinks;

    void Cancel() {
        if (canceled) return;
        // Set before any callback runs, so a nested Cancel returns at once and a callback
        // registered from now on runs immediately instead of joining the list.
        canceled = true;
        parentLinks.clear();
        // Callbacks may register or reset others, so the pass works on its own list. An entry
        // reset by an earlier callback is still in it, but is skipped because it is no longer
        // alive.
        auto snapshot = std::move(callbacks);
        callbacks.clear();
        for (auto& callback : snapshot) {
            if (!callback->alive) continue;
            callback->alive = false;
            callback->run();
        }
    }
};
}  // namespace detail

CancellationRegistration::CancellationRegistration(std::weak_ptr<detail::CancellationState> state,
                                                   std::shared_ptr<void> callback)
    : state_(std::move(state)), callback_(std::move(callback)) {}

CancellationRegistration::CancellationRegistration(CancellationRegistration&& other) noexcept
    : state_(std::move(other.state_)), callback_(std::move(other.callback_)) {}

CancellationRegistration& CancellationRegistration::operator=(CancellationRegistration&& other) noexcept {
    if (this != &other) {
        // Unregisters the callback held so far; otherwise it would stay in its state's list with
        // no registration left to remove it.
        Reset();
        state_ = std::move(other.state_);
        callback_ = std::move(other.callback_);
    }
    return *this;
}

void CancellationRegistration::Reset() {
    if (!callback_) return;
    auto callback = std::static_pointer_cast<Callback>(std::move(callback_));
    callback_.reset();
    bool wasAlive = callback->alive;
    callback->alive = false;
    // Once cancelled, the state's list was handed to Cancel(); nothing to remove then.
    if (auto state = state_.lock(); state && wasAlive && !state->canceled) state->callbacks.erase(callback->self);
    state_.reset();
}

// A token without a state, such as a default one, is never cancelled, and Register on it returns
// an empty registration.
bool CancellationToken::IsCancellationRequested() const { return state_ && state_->canceled; }

void CancellationToken::ThrowIfCancellationRequested() const {
    if (IsCancellationRequested()) throw OperationCanceled();
}

CancellationRegistration CancellationToken::Register(std::function<void()> callback) const {
    if (!state_) return {};
    if (state_->canceled) {
        callback();
        return {};
    }
    auto entry = std::make_shared<CancellationRegistration::Callback>();
    entry->run = std::move(callback);
    state_->callbacks.push_back(entry);
    // The position can only be known after the insertion; list iterators stay valid while other
    // entries come and go.
    entry->self = std::prev(state_->callbacks.end());
    return CancellationRegistration(state_, entry);
}

CancellationSource::CancellationSource() : state_(std::make_shared<detail::CancellationState>()) {}

CancellationSource CancellationSource::CreateLinked(std::initializer_list<CancellationToken> parents) {
    CancellationSource linked;
    std::weak_ptr<detail::CancellationState> weak = linked.state_;
    for (const auto& parent : parents) {
        // One cancelled parent settles the result: the child is cancelled, which drops the links
        // made so far, and the remaining parents are not registered.
        if (parent.IsCancellationRequested()) {
            linked.Cancel();
            break;
        }
        // The parent's callback holds the child weakly, so a long-lived parent does not keep
        // finished children alive.
        linked.state_->parentLinks.push_back(parent.Register([weak] {
            if (auto state = weak.lock()) state->Cancel();
        }));
    }
    return linked;
}

bool CancellationSource::IsCancellationRequested() const { return state_ && state_->canceled; }

void CancellationSource::Cancel() {
    if (!state_) return;
    auto keepAlive = state_;  // a callback may renew this source
    keepAlive->Cancel();
}

// Tokens handed out earlier stay cancelled, since they keep the old state; only tokens taken
// afterwards follow the new one.
void CancellationSource::Renew() {
    Cancel();
    state_ = std::make_shared<detail::CancellationState>();
}

// Detaches from the parents without cancelling; the source can still be cancelled directly.
void CancellationSource::Dispose() {
    if (state_) state_->parentLinks.clear();
}

}  // namespace orvane
