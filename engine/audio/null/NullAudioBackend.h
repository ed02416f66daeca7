#pragma once

#include "engine/audio/AudioBackend.h"

#include <unordered_set>

namespace eng {

// Silent stand-in for machines without a sound device (CI, headless runs). It
// plays nothing; music counts as running until stopped, a looping effect until it
// is stopped, and a one-shot effect is over as soon as it starts.
class NullAudioBackend : public AudioBackend {
public:
    [[nodiscard]] const char* name() const override { return "silent"; }

    bool preloadMusic(const std::string& file) override;
    bool playMusic(const std::string& file, bool loop) override;
    void stopMusic() override;
    void pauseMusic() override {}
    void resumeMusic() override {}
    [[nodiscard]] bool isMusicActive() const override { return m_musicActive; }
    void setMusicVolume(float) override {}

    bool preloadEffect(const std::string& file) override;
    void unloadEffect(const std::string&) override {}
    bool playEffect(unsigned id, const std::string& file, bool loop, float pan, float gain) override;
    void stopEffect(unsigned id) override;
    void stopAllEffects() override;
    [[nodiscard]] bool isEffectPlaying(unsigned id) const override;
    void setEffectsVolume(float) override {}
    void pauseEffects() override {}
    void resumeEffects() override {}

private:
    bool m_musicActive = false;
    std::unordered_set<unsigned> m_loopingEffects;
};

}  // namespace eng
