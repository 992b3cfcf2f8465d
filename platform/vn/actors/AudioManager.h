#pragma once
// Sound effects and music by resource path, and the four volumes. Nothing is mixed here: every
// play and stop is recorded in History() ("sfx:<path>", "stop-sfx:<path>", "music:<path>",
// "stop-music"), which the front end plays from and tests and the headless transcript read.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/vn/EngineService.h"

namespace orvane {

class AudioManager : public EngineService {
public:
    void PlaySfx(const std::string& path);
    void StopSfx(const std::string& path);
    // The same track again keeps playing untouched.
    void PlayMusic(const std::string& path);
    void StopMusic();
    const std::string& CurrentMusic() const { return music_; }
    bool IsMusicPlaying() const { return !music_.empty(); }

    // Volumes are kept in 0..1.
    float MasterVolume() const { return master_; }
    float MusicVolume() const { return musicVolume_; }
    float SfxVolume() const { return sfxVolume_; }
    float VoiceVolume() const { return voiceVolume_; }
    void SetMasterVolume(float volume);
    void SetMusicVolume(float volume);
    void SetSfxVolume(float volume);
    void SetVoiceVolume(float volume);

    const std::vector<std::string>& History() const { return history_; }
    void ClearHistory() { history_.clear(); }

    // Game save: the music that plays, {"music": path}; loading starts or stops it.
    nlohmann::json SaveState() const;
    void LoadState(const nlohmann::json& state);
    // Settings: {"master", "music", "sfx", "voice"}.
    nlohmann::json SaveVolumes() const;
    void LoadVolumes(const nlohmann::json& state);

    void ResetService() override { StopMusic(); }

private:
    std::string music_;
    float master_ = 1;
    float musicVolume_ = 1;
    float sfxVolume_ = 1;
    float voiceVolume_ = 1;
    std::vector<std::string> history_;
};

}  // namespace orvane
