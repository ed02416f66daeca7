/*
 * Answers success to every load and play request without touching a file, keeping only what later
 * queries need: a music flag and the ids of looping effects.
 */
#include "engine/audio/null/NullAudioBackend.h"

namespace eng {

bool NullAudioBackend::preloadMusic(const std::string&) {
    return true;
}

bool NullAudioBackend::playMusic(const std::string&, bool) {
    m_musicActive = true;
    return true;
}

void NullAudioBackend::stopMusic() {
    m_musicActive = false;
}

bool NullAudioBackend::preloadEffect(const std::string&) {
    return true;
}

// A one-shot's id is not stored, so isEffectPlaying answers false for it at once.
bool NullAudioBackend::playEffect(unsigned id, const std::string&, bool loop, float, float) {
    if (loop) m_loopingEffects.insert(id);
    return true;
}

void NullAudioBackend::stopEffect(unsigned id) {
    m_loopingEffects.erase(id);
}

void NullAudioBackend::stopAllEffects() {
    m_loopingEffects.clear();
}

bool NullAudioBackend::isEffectPlaying(unsigned id) const {
    return m_loopingEffects.count(id) != 0;
}

}  // namespace eng
