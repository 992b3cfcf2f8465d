/*
 * Turns the audio manager's text history into SDL_mixer calls. Update walks the entries from
 * played_ to the end and acts on each one's prefix; sounds come from a cache of chunks kept until
 * the destructor, while one music track is held at a time. The constructor has to open the device
 * first: if that fails, open_ stays false and Update and the destructor return at once.
 */
#include "app/desktop/AudioPlayer.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <filesystem>
#include <optional>

#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/vn/Engine.h"
#include "platform/vn/actors/AudioManager.h"

namespace orvane {

namespace {

// The bare path is tried before the two extensions, so a path that already names a file wins.
// Absolute paths, backslashes and ".." are refused by their text alone.
std::optional<std::filesystem::path> SoundFile(const std::string& path) {
    if (path.empty() || path.front() == '/' || path.find("..") != std::string::npos || path.find('\\') != std::string::npos) {
        return std::nullopt;
    }
    for (const char* extension : {"", ".wav", ".ogg"}) {
        auto file = Resources::Root() / (path + extension);
        std::error_code error;
        if (std::filesystem::is_regular_file(file, error)) return file;
    }
    return std::nullopt;
}

// Clamping comes before scaling, so 0.5 gives 64 of SDL's 128 and 1.7 still gives 128.
int Volume(float level) { return static_cast<int>(std::clamp(level, 0.0f, 1.0f) * MIX_MAX_VOLUME); }

}  // namespace

AudioPlayer::AudioPlayer() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 || Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Log::Warning(std::string("No sound: ") + Mix_GetError());
        return;
    }
    open_ = true;
    // What was recorded before the window opened has had its moment.
    if (auto* audio = Engine::TryGetService<AudioManager>()) {
        played_ = audio->History().size();
        // Its "music:" entry is now skipped, so a track that should already be playing is started
        // here.
        if (audio->IsMusicPlaying()) PlayMusic(audio->CurrentMusic());
    }
}

AudioPlayer::~AudioPlayer() {
    if (!open_) return;
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    // Music and chunks are freed while the mixer is still open.
    if (music_) Mix_FreeMusic(music_);
    for (auto& [path, chunk] : chunks_) {
        if (chunk) Mix_FreeChunk(chunk);
    }
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* AudioPlayer::Chunk(const std::string& path) {
    auto it = chunks_.find(path);
    if (it != chunks_.end()) return it->second;
    Mix_Chunk* chunk = nullptr;
    if (auto file = SoundFile(path)) chunk = Mix_LoadWAV(file->string().c_str());
    if (!chunk) Log::Warning("Sound '" + path + "' is not there");
    // A failed load is stored as null too, so a missing sound is searched for and logged once per
    // path.
    chunks_[path] = chunk;
    return chunk;
}

void AudioPlayer::PlayMusic(const std::string& path) {
    Mix_HaltMusic();
    if (music_) Mix_FreeMusic(music_);
    music_ = nullptr;
    if (auto file = SoundFile(path)) music_ = Mix_LoadMUS(file->string().c_str());
    if (!music_) {
        Log::Warning("Music '" + path + "' is not there");
        return;
    }
    Mix_PlayMusic(music_, -1);
}

void AudioPlayer::Update() {
    auto* audio = Engine::TryGetService<AudioManager>();
    if (!open_ || !audio) return;
    const auto& history = audio->History();
    if (played_ > history.size()) played_ = 0;  // the history was cleared
    for (; played_ < history.size(); ++played_) {
        const std::string& entry = history[played_];
        // rfind at position 0 tests the start only: "sfx:audio/Tap" leaves "audio/Tap".
        if (entry.rfind("sfx:", 0) == 0) {
            if (Mix_Chunk* chunk = Chunk(entry.substr(4))) Mix_PlayChannel(-1, chunk, 0);
        } else if (entry.rfind("stop-sfx:", 0) == 0) {
            Mix_Chunk* chunk = Chunk(entry.substr(9));
            // Passing -1 only asks for the channel count.
            for (int channel = 0; chunk && channel < Mix_AllocateChannels(-1); ++channel) {
                // A channel can still name a chunk that has finished, hence the second test.
                if (Mix_GetChunk(channel) == chunk && Mix_Playing(channel)) Mix_HaltChannel(channel);
            }
        } else if (entry.rfind("music:", 0) == 0) {
            PlayMusic(entry.substr(6));
        } else if (entry == "stop-music") {
            Mix_HaltMusic();
        }
    }
    float master = audio->MasterVolume();
    Mix_VolumeMusic(Volume(master * audio->MusicVolume()));
    Mix_Volume(-1, Volume(master * audio->SfxVolume()));
}

}  // namespace orvane
