/*
 * Runs the logo screen as one coroutine that prepares, plays and fades in turn, while Cancel
 * reaches it from outside through a token that the play and fade loops check on each pass.
 */
#include "app/game/VideoLogo.h"

#include "platform/engine/FrameLoop.h"
#include "platform/engine/Log.h"
#include "platform/tasks/Awaitables.h"

namespace orvane {

void VideoLogo::Cancel() {
    if (hasRun_) cancellation_.Cancel();
}

Task<> VideoLogo::ShowAsync() {
    Cancel();
    cancellation_ = CancellationSource();
    hasRun_ = true;
    auto token = cancellation_.Token();
    visible_ = true;

    // Preparing takes a frame; a tap does not end it, a time-out does.
    const double prepareStart = Time::RealtimeSinceStartup();
    bool prepared = false;
    while (!prepared) {
        co_await NextFrame();
        prepared = true;
        if (Time::RealtimeSinceStartup() - prepareStart > kPrepareTimeoutSeconds) {
            Log::Warning("The logo video did not get ready; going on without it");
            break;
        }
    }

    playing_ = true;
    const double playStart = Time::UnscaledTime();
    while (playing_ && !token.IsCancellationRequested()) {
        // With a 2-second clip started at 10.0, the first frame at 12.0 or later ends playback; a
        // length of zero ends it before a frame is waited for.
        if (Time::UnscaledTime() - playStart >= clipSeconds_) break;
        co_await NextFrame();
    }
    playing_ = false;

    // The fade; after a tap it completes at once.
    const double fadeStart = Time::UnscaledTime();
    while (!token.IsCancellationRequested() && Time::UnscaledTime() - fadeStart < kFadeSeconds) co_await NextFrame();
    visible_ = false;
    Cancel();
}

}  // namespace orvane
