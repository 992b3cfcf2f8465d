#pragma once
// Plays what the audio manager records, through SDL's mixer, in the window only: each new entry
// of its history starts or stops a sound or the music, and the volumes follow the settings every
// frame. A sound path is a file under the content folder ("audio/Tap" is audio/Tap.wav or .ogg).
// Without an audio device it stays silent and says so once.
#include <cstddef>
#include <map>
#include <string>

typedef struct _Mix_Music Mix_Music;
struct Mix_Chunk;

namespace orvane {

class AudioPlayer {
public:
    AudioPlayer();
    ~AudioPlayer();
    AudioPlayer(const AudioPlayer&) = delete;
    AudioPlayer& operator=(const AudioPlayer&) = delete;

    bool IsOpen() const { return open_; }
    // Plays the entries recorded since the last call and applies the volumes.
    void Update();

private:
    Mix_Chunk* Chunk(const std::string& path);
    void PlayMusic(const std::string& path);

    bool open_ = false;
    size_t played_ = 0;
    std::map<std::string, Mix_Chunk*> chunks_;
    Mix_Music* music_ = nullptr;
};

}  // namespace orvane
