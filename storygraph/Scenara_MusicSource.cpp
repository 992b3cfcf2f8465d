/*
 * Keeps the state of music and sound effects for a front end to read. Play on the music source
 * only sets up a switch; Update then moves the volume through fade-out and fade-in.
 */
#include "storygraph/Scenara_MusicSource.h"

#include <algorithm>

#include "platform/engine/FrameLoop.h"
#include "platform/engine/StaticState.h"
#include "storygraph/ScenaraGameOptions.h"

namespace orvane {

Scenara_MusicSource* Scenara_MusicSource::instance = nullptr;
Scenara_SfxSource* Scenara_SfxSource::instance = nullptr;

namespace {
const bool registered = StaticState::OnReset([] {
    Scenara_MusicSource::instance = nullptr;
    Scenara_SfxSource::instance = nullptr;
});
}

void Scenara_MusicSource::Awake() {
    (void)registered;
    instance = this;
    volume_ = scenara::GameOptions::musicVolume();
}

void Scenara_MusicSource::OnDestroy() {
    // An older component destroyed late must not clear the pointer a newer one has set.
    if (instance == this) instance = nullptr;
}

void Scenara_MusicSource::Play(const std::string& clip) {
    if (clip == clip_ && playing_ && !switching_) return;
    // A repeat during the fade-in is ignored, but during the fade-out clip_ still names the old
    // clip, so the request goes through.
    if (switching_ && !fadingOut_ && clip == clip_) return;
    pending_ = clip;
    switching_ = true;
    target_ = scenara::GameOptions::musicVolume();
    fadingOut_ = playing_ && !clip_.empty();
    // Fading from the current volume avoids a jump when a switch interrupts a fade: from 0.5, the
    // volume is 0.25 after 0.4 s.
    fadeStart_ = volume_;
    t_ = 0;
    if (!fadingOut_) {
        clip_ = pending_;
        playing_ = true;
        volume_ = 0;
    }
}

void Scenara_MusicSource::Update() {
    if (!switching_) return;
    t_ += Time::UnscaledDeltaTime();
    if (fadingOut_) {
        volume_ = fadeStart_ * (1 - std::min(static_cast<float>(t_) / FadeOutSeconds, 1.0f));
        if (t_ < FadeOutSeconds) return;
        fadingOut_ = false;
        clip_ = pending_;
        playing_ = true;
        volume_ = 0;
        t_ = 0;
        return;
    }
    volume_ = std::min(static_cast<float>(t_) / FadeInSeconds, 1.0f) * target_;
    if (t_ >= FadeInSeconds) {
        volume_ = target_;
        switching_ = false;
    }
}

void Scenara_SfxSource::Play(const std::string& clip) {
    clip_ = clip;
    // The count tells a reader that the same clip was played again.
    ++plays_;
}

float Scenara_SfxSource::Volume() const { return scenara::GameOptions::sfxVolume(); }

}  // namespace orvane
