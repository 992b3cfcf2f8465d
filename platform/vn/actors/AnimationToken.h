#pragma once
// What an actor animation listens to. Cancelling stops it where it is and its await throws
// OperationCanceled; a completion request (skip, or the player tapping through) jumps it to its
// end at once and its await returns normally.
#include <utility>

#include "platform/tasks/CancellationToken.h"

namespace orvane {

struct AnimationToken {
    CancellationToken cancellation;
    CancellationToken completion;

    AnimationToken() = default;
    // Implicit, so a plain cancellation token can be passed wherever an animation takes one.
    AnimationToken(CancellationToken cancel) : cancellation(std::move(cancel)) {}
    AnimationToken(CancellationToken cancel, CancellationToken complete)
        : cancellation(std::move(cancel)), completion(std::move(complete)) {}

    bool IsCancellationRequested() const { return cancellation.IsCancellationRequested(); }
    bool IsCompletionRequested() const { return completion.IsCancellationRequested(); }
};

}  // namespace orvane
