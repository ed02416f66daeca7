/*
 * Plays music and effects through SDL_mixer. Opening first looks cheaply for a sound output, then
 * starts SDL audio and the mixer, and answers null with a reason when a required step fails.
 * Loaded files are cached by full path and owned here, music until destruction and effects until
 * they are unloaded. Each mixer channel has a voice entry at the same index, which links the
 * caller's effect id to its channel and keeps the gain needed when the effects volume changes.
 */
#include "engine/audio/sdlmixer/SdlMixerAudioBackend.h"

#include "engine/base/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unordered_map>
#include <vector>

namespace eng {

namespace {

// Limits how many effects sound at once. When all channels are busy, a further effect is refused
// and the running ones continue.
constexpr int kChannels = 32;

// Without a sound server or card, SDL tries every driver in turn and one of them waits on a
// hot-plug thread before giving up: a tenth of a second of start-up for nothing. A driver
// named in SDL_AUDIODRIVER is always tried.
bool soundOutputMayExist() {
    if (const char* driver = std::getenv("SDL_AUDIODRIVER"); driver != nullptr && *driver != '\0')
        return true;
    if (const char* server = std::getenv("PULSE_SERVER"); server != nullptr && *server != '\0') return true;
    namespace fs = std::filesystem;
    // With an error_code the file system queries report failure instead of throwing, so a missing
    // or unreadable path counts as no device.
    std::error_code ec;
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime != nullptr && *runtime != '\0') {
        for (const char* socket : {"pulse/native", "pipewire-0"}) {
            if (fs::exists(fs::path(runtime) / socket, ec)) return true;
        }
    }
    for (fs::directory_iterator it("/dev/snd", ec), end; !ec && it != end; it.increment(ec)) {
        // ALSA also puts control and timer nodes in this directory, so its mere existence does not
        // prove there is a card to play on.
        if (it->path().filename().string().starts_with("pcm")) return true;
    }
    return fs::exists("/dev/dsp", ec);
}

// Maps 0..1 to the mixer's scale, whose maximum is 128, so 0.5 becomes 64. Negative input must not
// get here: SDL_mixer takes a negative volume as a query and changes nothing.
int mixerVolume(float volume) {
    return static_cast<int>(std::lround(volume * MIX_MAX_VOLUME));
}

}  // namespace

// Frees nothing by itself. The backend's destructor releases the raw handles, as it first has to
// check that SDL is still running.
struct SdlMixerAudioBackend::Impl {
    // An entry is not cleared when its effect runs out, so a set id does not prove that the effect
    // is still playing.
    struct Voice {
        unsigned id = 0;
        Mix_Chunk* chunk = nullptr;
        // The gain before the effects volume is multiplied in, so repeated volume changes do not
        // build on each other.
        float gain = 1.0f;
    };

    std::unordered_map<std::string, Mix_Music*> music;
    Mix_Music* currentMusic = nullptr;
    std::unordered_map<std::string, Mix_Chunk*> chunks;
    std::vector<Voice> voices;  // indexed by mixer channel
    float effectsVolume = 1.0f;

    Mix_Music* loadMusic(const std::string& file) {
        if (auto it = music.find(file); it != music.end()) return it->second;
        Mix_Music* loaded = Mix_LoadMUS(file.c_str());
        if (!loaded) {
            // A failure is not cached, so the next request for this file tries to load it again.
            logError("audio: cannot load music %s: %s", file.c_str(), Mix_GetError());
            return nullptr;
        }
        music.emplace(file, loaded);
        return loaded;
    }

    Mix_Chunk* loadChunk(const std::string& file) {
        if (auto it = chunks.find(file); it != chunks.end()) return it->second;
        Mix_Chunk* loaded = Mix_LoadWAV(file.c_str());
        if (!loaded) {
            logError("audio: cannot load effect %s: %s", file.c_str(), Mix_GetError());
            return nullptr;
        }
        chunks.emplace(file, loaded);
        return loaded;
    }

    // The channel currently voicing `id`, or -1.
    [[nodiscard]] int channelOf(unsigned id) const {
        for (size_t ch = 0; ch < voices.size(); ++ch) {
            // The id alone could match an effect that has ended. A paused channel still counts as
            // playing for Mix_Playing, so a held effect is found.
            if (voices[ch].id == id && Mix_Playing(static_cast<int>(ch))) return static_cast<int>(ch);
        }
        return -1;
    }
};

std::unique_ptr<AudioBackend> SdlMixerAudioBackend::open(std::string& whyNot) {
    if (!soundOutputMayExist()) {
        whyNot = "no sound server or card";
        return nullptr;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        whyNot = SDL_GetError();
        return nullptr;
    }
    if ((Mix_Init(MIX_INIT_MP3) & MIX_INIT_MP3) == 0) {
        // Not fatal: effects and music in other formats can still play.
        logWarning("audio: no MP3 decoder (%s)", Mix_GetError());
    }
    // At 44100 Hz a buffer of 1024 sample frames lasts about 23 ms, and a new sound joins the mix
    // at a buffer boundary.
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        whyNot = Mix_GetError();
        // Undoes the earlier steps in reverse order, so a failed open leaves no audio subsystem
        // running.
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    // Sized by the number of channels the mixer reports, so each index into voices is a real
    // channel.
    impl->voices.resize(static_cast<size_t>(Mix_AllocateChannels(kChannels)));
    return std::unique_ptr<AudioBackend>(new SdlMixerAudioBackend(std::move(impl)));
}

SdlMixerAudioBackend::SdlMixerAudioBackend(std::unique_ptr<Impl> impl) : m_impl(std::move(impl)) {}

SdlMixerAudioBackend::~SdlMixerAudioBackend() {
    // When SDL has already been shut down at exit, the handles die with the process.
    if (SDL_WasInit(SDL_INIT_AUDIO) == 0) return;
    // Playback stops before the handles are freed, and they are freed while the mixer is still
    // open.
    Mix_HaltMusic();
    Mix_HaltChannel(-1);
    for (auto& [file, handle] : m_impl->music) Mix_FreeMusic(handle);
    for (auto& [file, handle] : m_impl->chunks) Mix_FreeChunk(handle);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlMixerAudioBackend::preloadMusic(const std::string& file) {
    return m_impl->loadMusic(file) != nullptr;
}

bool SdlMixerAudioBackend::playMusic(const std::string& file, bool loop) {
    Mix_Music* handle = m_impl->loadMusic(file);
    if (!handle) return false;
    // This count is the number of plays, with -1 for endless. Mix_PlayChannel counts extra repeats
    // instead, so a single play is 0 there.
    if (Mix_PlayMusic(handle, loop ? -1 : 1) != 0) {
        logError("audio: cannot play music %s: %s", file.c_str(), Mix_GetError());
        m_impl->currentMusic = nullptr;
        return false;
    }
    // A paused mixer would keep the new piece silent.
    Mix_ResumeMusic();
    m_impl->currentMusic = handle;
    return true;
}

void SdlMixerAudioBackend::stopMusic() {
    Mix_HaltMusic();
    m_impl->currentMusic = nullptr;
}

void SdlMixerAudioBackend::pauseMusic() {
    Mix_PauseMusic();
}

void SdlMixerAudioBackend::resumeMusic() {
    Mix_ResumeMusic();
}

bool SdlMixerAudioBackend::isMusicActive() const {
    // Mix_PlayingMusic ignores pausing, so a paused piece is still active here.
    return m_impl->currentMusic != nullptr && Mix_PlayingMusic() != 0;
}

void SdlMixerAudioBackend::setMusicVolume(float volume) {
    Mix_VolumeMusic(mixerVolume(volume));
}

bool SdlMixerAudioBackend::preloadEffect(const std::string& file) {
    return m_impl->loadChunk(file) != nullptr;
}

void SdlMixerAudioBackend::unloadEffect(const std::string& file) {
    auto it = m_impl->chunks.find(file);
    if (it == m_impl->chunks.end()) return;
    // A chunk must not be freed while a channel still reads it.
    for (size_t ch = 0; ch < m_impl->voices.size(); ++ch) {
        auto& voice = m_impl->voices[ch];
        // Entries of finished effects match as well, and clearing them keeps no pointer to the
        // chunk freed below.
        if (voice.chunk != it->second) continue;
        Mix_HaltChannel(static_cast<int>(ch));
        voice = {};
    }
    Mix_FreeChunk(it->second);
    m_impl->chunks.erase(it);
}

bool SdlMixerAudioBackend::playEffect(unsigned id, const std::string& file, bool loop, float pan,
                                      float gain) {
    Mix_Chunk* chunk = m_impl->loadChunk(file);
    if (!chunk) return false;
    // With -1 the search covers all channels, and the answer is -1 when none is idle.
    const int ch = Mix_GroupAvailable(-1);
    if (ch < 0 || static_cast<size_t>(ch) >= m_impl->voices.size()) {
        logWarning("audio: every channel busy, %s not played", file.c_str());
        return false;
    }
    // Volume and panning go on the channel before it starts, so the first samples are right.
    Mix_Volume(ch, mixerVolume(gain * m_impl->effectsVolume));
    // Panning only turns down the far side: 0.5 gives left 128 and right 255, -1 gives left 255
    // and right 0. A pan outside -1..1 would not fit the Uint8.
    const auto left = static_cast<Uint8>(std::lround(255.0f * (pan > 0.0f ? 1.0f - pan : 1.0f)));
    const auto right = static_cast<Uint8>(std::lround(255.0f * (pan < 0.0f ? 1.0f + pan : 1.0f)));
    Mix_SetPanning(ch, left, right);
    if (Mix_PlayChannel(ch, chunk, loop ? -1 : 0) < 0) {
        logError("audio: cannot play effect %s: %s", file.c_str(), Mix_GetError());
        return false;
    }
    // Stored only once the effect has started. This overwrites the entry of the effect that used
    // the channel before, whose id is then no longer found.
    m_impl->voices[static_cast<size_t>(ch)] = {id, chunk, gain};
    return true;
}

void SdlMixerAudioBackend::stopEffect(unsigned id) {
    const int ch = m_impl->channelOf(id);
    if (ch < 0) return;
    Mix_HaltChannel(ch);
    // The chunk pointer may stay, because unloadEffect clears it before freeing the chunk.
    m_impl->voices[static_cast<size_t>(ch)].id = 0;
}

void SdlMixerAudioBackend::stopAllEffects() {
    Mix_HaltChannel(-1);
    for (auto& voice : m_impl->voices) voice.id = 0;
}

bool SdlMixerAudioBackend::isEffectPlaying(unsigned id) const {
    return m_impl->channelOf(id) >= 0;
}

void SdlMixerAudioBackend::setEffectsVolume(float volume) {
    m_impl->effectsVolume = volume;
    for (size_t ch = 0; ch < m_impl->voices.size(); ++ch) {
        // Idle channels can be skipped, since playEffect sets the volume before each start. A gain
        // of 0.5 at volume 0.5 gives 0.25 * 128 = 32.
        if (Mix_Playing(static_cast<int>(ch))) {
            Mix_Volume(static_cast<int>(ch), mixerVolume(m_impl->voices[ch].gain * volume));
        }
    }
}

void SdlMixerAudioBackend::pauseEffects() {
    // Affects only the channels playing now, so effects started later are heard.
    Mix_Pause(-1);
}

void SdlMixerAudioBackend::resumeEffects() {
    Mix_Resume(-1);
}

}  // namespace eng
