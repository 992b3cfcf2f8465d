/*
 * Turns sound requests into entries of an ordered history and remembers one current music path,
 * which is empty when nothing plays. Loading a game goes through PlayMusic or StopMusic, so it
 * leaves history entries just as a script would. Volumes are saved apart from the music and leave
 * no entries.
 */
#include "platform/vn/actors/AudioManager.h"

#include <algorithm>
#include <cmath>

#include "platform/vn/actors/JsonRead.h"

namespace orvane {

namespace {
// NaN needs its own case because std::clamp would let it through; 1.5 becomes 1 and -0.2 becomes
// 0.
float ClampVolume(float volume) { return std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f); }
}  // namespace

void AudioManager::PlaySfx(const std::string& path) {
    if (path.empty()) return;
    history_.push_back("sfx:" + path);
}

void AudioManager::StopSfx(const std::string& path) {
    if (path.empty()) return;
    history_.push_back("stop-sfx:" + path);
}

void AudioManager::PlayMusic(const std::string& path) {
    // Changing from one track to another records the new "music:" entry alone, with no
    // "stop-music" before it.
    if (path.empty() || path == music_) return;
    music_ = path;
    history_.push_back("music:" + path);
}

void AudioManager::StopMusic() {
    if (music_.empty()) return;
    music_.clear();
    history_.push_back("stop-music");
}

void AudioManager::SetMasterVolume(float volume) { master_ = ClampVolume(volume); }
void AudioManager::SetMusicVolume(float volume) { musicVolume_ = ClampVolume(volume); }
void AudioManager::SetSfxVolume(float volume) { sfxVolume_ = ClampVolume(volume); }
void AudioManager::SetVoiceVolume(float volume) { voiceVolume_ = ClampVolume(volume); }

nlohmann::json AudioManager::SaveState() const { return {{"music", music_}}; }

void AudioManager::LoadState(const nlohmann::json& state) {
    std::string music = JsonRead::String(state, "music");
    if (music.empty()) {
        StopMusic();
    } else {
        PlayMusic(music);
    }
}

nlohmann::json AudioManager::SaveVolumes() const {
    return {{"master", master_}, {"music", musicVolume_}, {"sfx", sfxVolume_}, {"voice", voiceVolume_}};
}

void AudioManager::LoadVolumes(const nlohmann::json& state) {
    // A volume missing from the state keeps its current value.
    SetMasterVolume(JsonRead::Float(state, "master", master_));
    SetMusicVolume(JsonRead::Float(state, "music", musicVolume_));
    SetSfxVolume(JsonRead::Float(state, "sfx", sfxVolume_));
    SetVoiceVolume(JsonRead::Float(state, "voice", voiceVolume_));
}

}  // namespace orvane
