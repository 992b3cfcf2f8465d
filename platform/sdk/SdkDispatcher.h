#pragma once
// Hands a stand-in's callbacks to the frame loop: they run on the main thread on a later frame,
// never inside the call that asked for them. Whatever has not run when the dispatcher goes (or
// is told to drop everything) never runs, so a destroyed stand-in is never called back.
#include <functional>

#include "platform/tasks/CancellationToken.h"

namespace orvane {

class SdkDispatcher {
public:
    SdkDispatcher() = default;
    ~SdkDispatcher();
    SdkDispatcher(const SdkDispatcher&) = delete;
    SdkDispatcher& operator=(const SdkDispatcher&) = delete;

    // Runs at the start of the next frame.
    void NextFrame(std::function<void()> callback);
    // Runs on the first frame at least `seconds` of unscaled time after this call (and never
    // before the next frame).
    void After(double seconds, std::function<void()> callback);
    void DropAll();

private:
    CancellationSource cancel_;
};

}  // namespace orvane
