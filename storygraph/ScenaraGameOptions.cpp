/*
 * Holds the player's options in static fields backed by preferences, with the engine's audio
 * manager taking precedence for volumes. Setters update the field and the preference, and the
 * volume setters also pass the value to the audio manager when there is one. The fields therefore
 * serve as the answer while no audio manager exists.
 */
#include "storygraph/ScenaraGameOptions.h"

#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/StaticState.h"
#include "platform/vn/Engine.h"
#include "platform/vn/actors/AudioManager.h"

namespace orvane::scenara {

namespace {
const bool registered = StaticState::OnReset([] { GameOptions::Reset(); });
}

float GameOptions::musicVolume() {
    (void)registered;
    if (auto* audio = Engine::TryGetService<AudioManager>()) return audio->MusicVolume();
    return musicVolume_;
}

float GameOptions::sfxVolume() {
    if (auto* audio = Engine::TryGetService<AudioManager>()) return audio->SfxVolume();
    return sfxVolume_;
}

// Loads into the fields only; a stored volume is not sent to the audio manager from here.
void GameOptions::InitilizeOptions() {
    if (PlayerPrefs::HasKey("MusicVolume")) musicVolume_ = PlayerPrefs::GetFloat("MusicVolume", musicVolume_);
    if (PlayerPrefs::HasKey("SfxVolume")) sfxVolume_ = PlayerPrefs::GetFloat("SfxVolume", sfxVolume_);
    if (PlayerPrefs::HasKey("ReadSpeed")) readSpeed_ = PlayerPrefs::GetFloat("ReadSpeed", readSpeed_);
    if (PlayerPrefs::HasKey("InstantText")) isInstantText_ = PlayerPrefs::GetInt("InstantText", 0) == 1;
}

void GameOptions::SetMusicVolume(float volume) {
    musicVolume_ = volume;
    PlayerPrefs::SetFloat("MusicVolume", volume);
    if (auto* audio = Engine::TryGetService<AudioManager>()) audio->SetMusicVolume(volume);
}

void GameOptions::SetSFXVolume(float volume) {
    sfxVolume_ = volume;
    PlayerPrefs::SetFloat("SfxVolume", volume);
    if (auto* audio = Engine::TryGetService<AudioManager>()) audio->SetSfxVolume(volume);
}

void GameOptions::SetReadingSpeed(float speed) {
    readSpeed_ = speed;
    PlayerPrefs::SetFloat("ReadSpeed", speed);
}

void GameOptions::SetInstantText(bool instant) {
    isInstantText_ = instant;
    PlayerPrefs::SetInt("InstantText", instant ? 1 : 0);
}

// Puts the fields back to their defaults and leaves the stored preferences alone, so
// InitilizeOptions can load them again.
void GameOptions::Reset() {
    musicVolume_ = kDefault;
    sfxVolume_ = kDefault;
    readSpeed_ = kDefault;
    isInstantText_ = false;
}

}  // namespace orvane::scenara
