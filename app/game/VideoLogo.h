#pragma once
// The logo screen shown before the engine starts: a clip played into a texture, then a fade.
// A tap ends the playback and the fade at once; a tap while the clip prepares only ends what
// follows. There is no video decoder here: the clip is a length of time.
#include "platform/tasks/CancellationToken.h"
#include "platform/tasks/Task.h"

namespace orvane {

class VideoLogo {
public:
    static constexpr double kFadeSeconds = 0.3;
    // A clip that never reports ready must not hold the start-up forever.
    static constexpr double kPrepareTimeoutSeconds = 5.0;

    explicit VideoLogo(double clipSeconds) : clipSeconds_(clipSeconds) {}

    Task<> ShowAsync();
    void Cancel();
    // A tap on the screen.
    void Tap() { Cancel(); }

    bool IsVisible() const { return visible_; }
    bool IsPlaying() const { return playing_; }

private:
    double clipSeconds_;
    CancellationSource cancellation_;
    bool hasRun_ = false;
    bool visible_ = false;
    bool playing_ = false;
};

}  // namespace orvane
