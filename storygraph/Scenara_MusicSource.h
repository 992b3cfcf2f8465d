#pragma once
// The music of a story-graph chapter: the same clip keeps playing; another clip fades the old
// one out (0.8 s) and the new one in (1.2 s) to the music volume, on unscaled time. The clip is a
// resource key; a front end plays what this says.
#include <string>

#include "platform/engine/Component.h"

namespace orvane {

class Scenara_MusicSource : public Component {
public:
    static constexpr float FadeOutSeconds = 0.8f;
    static constexpr float FadeInSeconds = 1.2f;

    static Scenara_MusicSource* instance;

    void Play(const std::string& clip);
    const std::string& Clip() const { return clip_; }
    bool IsPlaying() const { return playing_; }
    float Volume() const { return volume_; }
    bool IsSwitching() const { return switching_; }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    std::string clip_;
    std::string pending_;
    bool playing_ = false;
    bool switching_ = false;
    bool fadingOut_ = false;
    float fadeStart_ = 0;
    float target_ = 0;
    double t_ = 0;
    float volume_ = 0;
};

// The sound effects: each Play starts its clip from the top, cutting off the one before.
class Scenara_SfxSource : public Component {
public:
    static Scenara_SfxSource* instance;

    void Play(const std::string& clip);
    const std::string& Clip() const { return clip_; }
    int PlayCount() const { return plays_; }
    float Volume() const;

protected:
    void Awake() override { instance = this; }
    void OnDestroy() override {
        if (instance == this) instance = nullptr;
    }

private:
    std::string clip_;
    int plays_ = 0;
};

}  // namespace orvane
