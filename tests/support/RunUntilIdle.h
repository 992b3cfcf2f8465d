#pragma once
// Finishes background work deterministically: wait for the workers, then run a frame so their
// results land on the main thread, until nothing is left.
#include "platform/engine/FrameLoop.h"
#include "platform/tasks/MainThread.h"

namespace orvane::testing {

inline void RunUntilIdle(FrameLoop& loop, int maxFrames = 100) {
    for (int i = 0; i < maxFrames; ++i) {
        MainThread::JoinWorkers();
        if (MainThread::PendingCount() == 0) return;
        loop.Advance();
    }
}

}  // namespace orvane::testing
