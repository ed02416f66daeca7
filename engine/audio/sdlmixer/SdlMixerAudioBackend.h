/*
 * Declares the AudioBackend that drives a real device. Callers get one only from open, already
 * typed as the base class, so they need no mixer types. The SDL handles and voice state sit behind
 * m_impl, which keeps the SDL headers out of including files.
 */
#pragma once

#include "engine/audio/AudioBackend.h"

#include <memory>
#include <string>

namespace eng {

// Music and effects through SDL_mixer on the default output device.
class SdlMixerAudioBackend : public AudioBackend {
public:
    // Null, with the reason in `whyNot`, when no device can be opened.
    static std::unique_ptr<AudioBackend> open(std::string& whyNot);
    // Defined in the .cpp, where Impl is complete, as unique_ptr needs to delete it.
    ~SdlMixerAudioBackend() override;

    // The destructor frees the handles and closes the audio, so there must be one owner.
    SdlMixerAudioBackend(const SdlMixerAudioBackend&) = delete;
    SdlMixerAudioBackend& operator=(const SdlMixerAudioBackend&) = delete;

    [[nodiscard]] const char* name() const override { return "sdlmixer"; }

    bool preloadMusic(const std::string& file) override;
    bool playMusic(const std::string& file, bool loop) override;
    void stopMusic() override;
    void pauseMusic() override;
    void resumeMusic() override;
    [[nodiscard]] bool isMusicActive() const override;
    void setMusicVolume(float volume) override;

    bool preloadEffect(const std::string& file) override;
    void unloadEffect(const std::string& file) override;
    bool playEffect(unsigned id, const std::string& file, bool loop, float pan, float gain) override;
    void stopEffect(unsigned id) override;
    void stopAllEffects() override;
    [[nodiscard]] bool isEffectPlaying(unsigned id) const override;
    void setEffectsVolume(float volume) override;
    void pauseEffects() override;
    void resumeEffects() override;

private:
    struct Impl;
    // Private, so that open can finish the device setup before an object exists.
    explicit SdlMixerAudioBackend(std::unique_ptr<Impl> impl);

    std::unique_ptr<Impl> m_impl;
};

}  // namespace eng
