#pragma once

#include <string>

namespace eng {

// What a sound device must do. The audio engine keeps the bookkeeping and hands
// the backend resolved file paths and clamped values; the backend only makes noise.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    [[nodiscard]] virtual const char* name() const = 0;

    virtual bool preloadMusic(const std::string& file) = 0;
    virtual bool playMusic(const std::string& file, bool loop) = 0;
    virtual void stopMusic() = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    // False once a piece played without looping has come to its end.
    [[nodiscard]] virtual bool isMusicActive() const = 0;
    virtual void setMusicVolume(float volume) = 0;

    virtual bool preloadEffect(const std::string& file) = 0;
    virtual void unloadEffect(const std::string& file) = 0;
    // `id` is chosen by the engine; the backend maps it to its own voices.
    virtual bool playEffect(unsigned id, const std::string& file, bool loop, float pan, float gain) = 0;
    virtual void stopEffect(unsigned id) = 0;
    virtual void stopAllEffects() = 0;
    [[nodiscard]] virtual bool isEffectPlaying(unsigned id) const = 0;
    // Scales every effect's gain, the ones already playing included.
    virtual void setEffectsVolume(float volume) = 0;
    virtual void pauseEffects() = 0;
    virtual void resumeEffects() = 0;
};

}  // namespace eng
