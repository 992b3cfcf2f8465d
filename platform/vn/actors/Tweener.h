#pragma once
// Drives one animated property of an actor. Run() calls `apply(progress)` once a frame with the
// progress rising from 0 to 1 over `duration` seconds of the given time; the last call is always
// apply(1) unless the run is cancelled or stopped. A duration of 0 (or no frame loop) applies at
// once. Starting a new run, Stop() or destroying the tweener ends the previous run where it is:
// its await returns normally and `apply` is not called again, so `apply` may point into the
// object that owns the tweener.
#include <functional>
#include <memory>

#include "platform/tasks/CancellationToken.h"
#include "platform/tasks/Task.h"
#include "platform/tasks/TimeKind.h"
#include "platform/vn/actors/AnimationToken.h"

namespace orvane {

class Tweener {
public:
    using Apply = std::function<void(float progress)>;

    Tweener() = default;
    Tweener(const Tweener&) = delete;
    Tweener& operator=(const Tweener&) = delete;
    ~Tweener() { Stop(); }

    Task<> Run(double duration, TimeKind kind, Apply apply, AnimationToken token = {});
    void Stop();
    bool IsRunning() const { return current_ && current_->running; }

    struct RunState {
        CancellationSource superseded;
        bool running = true;
    };

private:
    std::shared_ptr<RunState> current_;
};

}  // namespace orvane
