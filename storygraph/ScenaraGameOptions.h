#pragma once
// The story-graph player's options: volumes, reading speed and the instant-text switch, kept in
// player preferences. The volumes are the game's own audio settings when the engine has them, so
// the player sounds like the rest of the game.
namespace orvane::scenara {

class GameOptions {
public:
    static constexpr float kDefault = 0.5f;

    static float musicVolume();
    static float sfxVolume();
    static float readSpeed() { return readSpeed_; }
    static bool isInstantText() { return isInstantText_; }

    // Reads the preferences that exist; absent keys keep the current values.
    static void InitilizeOptions();
    static void SetMusicVolume(float volume);
    static void SetSFXVolume(float volume);
    static void SetReadingSpeed(float speed);
    static void SetInstantText(bool instant);
    static void Reset();

private:
    static inline float musicVolume_ = kDefault;
    static inline float sfxVolume_ = kDefault;
    static inline float readSpeed_ = kDefault;
    static inline bool isInstantText_ = false;
};

}  // namespace orvane::scenara
