/*
 * Keeps the game's picture of its music and effects and drives one replaceable backend from it.
 * Playing or preloading turns a resource name into a full path and opens the backend if none is
 * there yet, while volume changes and stops leave an unopened one alone. Two independent flags,
 * one for a pause of the music and one for a pause of everything, must both be clear before the
 * music runs. The current piece, its loop flag and the volumes live here, so a new backend can
 * take them over.
 */
#include "engine/audio/AudioEngine.h"

#include "engine/audio/AudioBackend.h"
#include "engine/audio/null/NullAudioBackend.h"
#include "engine/audio/sdlmixer/SdlMixerAudioBackend.h"
#include "engine/base/Log.h"
#include "engine/fs/FileUtils.h"

namespace eng {

namespace {

// NaN counts as the low end, so a broken fade can only make things quieter.
float clampTo(float value, float low, float high) {
    // Negated on purpose: a comparison with NaN is false, so NaN lands here too. For the range
    // 0..1, 1.7 gives 1 and -0.2 gives 0.
    if (!(value > low)) return low;
    return value > high ? high : value;
}

}  // namespace

AudioEngine& AudioEngine::getInstance() {
    static AudioEngine instance;
    return instance;
}

AudioEngine::AudioEngine() = default;
AudioEngine::~AudioEngine() = default;

void AudioEngine::useSilentBackend() {
    AudioEngine& engine = getInstance();
    engine.installBackend(std::make_unique<NullAudioBackend>());
    logInfo("audio: silent backend selected");
}

AudioBackend& AudioEngine::backend() {
    if (!m_backend) {
        std::string whyNot;
        // A failed open leaves its reason in whyNot. The silent backend then stays installed, so
        // the device is not probed again on each call.
        std::unique_ptr<AudioBackend> device = SdlMixerAudioBackend::open(whyNot);
        if (device) {
            logInfo("audio: using the %s backend", device->name());
        } else {
            logWarning("audio: no sound device (%s), using the silent backend", whyNot.c_str());
            device = std::make_unique<NullAudioBackend>();
        }
        installBackend(std::move(device));
    }
    return *m_backend;
}

void AudioEngine::installBackend(std::unique_ptr<AudioBackend> backend) {
    m_backend.reset();  // the old device and its sounds go first
    m_backend = std::move(backend);
    // Volumes may have been set before any backend existed, and a new one knows nothing of them.
    m_backend->setMusicVolume(m_musicVolume);
    m_backend->setEffectsVolume(m_effectsVolume);
    if (m_currentMusic.empty()) return;
    // Carry the current piece over, so the state stays what the game believes it is.
    const std::string file = resolve(m_currentMusic);
    // No position is passed on, so the piece starts again from its beginning. If the new backend
    // cannot play it, the name is dropped so that currentMusic does not report it.
    if (file.empty() || !m_backend->playMusic(file, m_musicLoop)) {
        m_currentMusic.clear();
    } else if (m_musicPaused || m_musicHeld) {
        // playMusic leaves the piece running, so a pause of either kind has to be applied again
        // after it.
        m_backend->pauseMusic();
    }
}

std::string AudioEngine::resolve(const std::string& path) {
    std::string full = path.empty() ? std::string() : FileUtils::getInstance().fullPathForFilename(path);
    // insert reports true only for a name not yet in the set, so a file asked for every frame is
    // logged once until reset.
    if (full.empty() && m_reportedMissing.insert(path).second) {
        logWarning("missing resource: %s", path.c_str());
    }
    return full;
}

void AudioEngine::record(Request request) {
    if (m_history.size() >= kHistoryLimit) m_history.pop_front();
    m_history.push_back(std::move(request));
}

bool AudioEngine::playMusic(const std::string& path, bool loop) {
    record({.kind = Request::Kind::PlayMusic, .path = path, .loop = loop});
    AudioBackend& device = backend();
    // A new piece is heard even while pauseAll is in force, and with the hold cleared a later
    // resumeAll leaves the music alone.
    m_musicPaused = false;
    m_musicHeld = false;
    const std::string file = resolve(path);
    if (file.empty() || !device.playMusic(file, loop)) {
        // The previous piece may still be sounding, because a failed lookup never reaches the
        // backend.
        device.stopMusic();
        m_currentMusic.clear();
        return false;
    }
    m_currentMusic = path;
    m_musicLoop = loop;
    return true;
}

void AudioEngine::stopMusic() {
    record({.kind = Request::Kind::StopMusic});
    // A current piece implies an open backend, so this check also keeps a needless stop from
    // opening a device.
    if (m_currentMusic.empty()) return;
    backend().stopMusic();
    m_currentMusic.clear();
    m_musicPaused = false;
    m_musicHeld = false;
}

void AudioEngine::pauseMusic() {
    record({.kind = Request::Kind::PauseMusic});
    if (m_currentMusic.empty() || m_musicPaused) return;
    m_musicPaused = true;
    // Under a hold the device is already paused. Setting the flag is enough, since resumeAll
    // checks it before restarting the music.
    if (!m_musicHeld) backend().pauseMusic();
}

void AudioEngine::resumeMusic() {
    record({.kind = Request::Kind::ResumeMusic});
    if (!m_musicPaused) return;
    m_musicPaused = false;
    if (!m_musicHeld) backend().resumeMusic();
}

bool AudioEngine::isMusicPlaying() const {
    // A piece that has run out keeps its name in m_currentMusic, so only the backend can tell that
    // it is over.
    return !m_currentMusic.empty() && !m_musicPaused && !m_musicHeld && m_backend &&
           m_backend->isMusicActive();
}

void AudioEngine::setMusicVolume(float volume) {
    record({.kind = Request::Kind::SetMusicVolume, .volume = volume});
    m_musicVolume = clampTo(volume, 0.0f, 1.0f);
    if (m_backend) m_backend->setMusicVolume(m_musicVolume);  // else applied when it opens
}

bool AudioEngine::preloadMusic(const std::string& path) {
    record({.kind = Request::Kind::PreloadMusic, .path = path});
    const std::string file = resolve(path);
    return !file.empty() && backend().preloadMusic(file);
}

unsigned AudioEngine::playEffect(const std::string& path, bool loop, float pitch, float pan, float gain) {
    Request request{.kind = Request::Kind::PlayEffect,
                    .path = path,
                    .loop = loop,
                    .pitch = pitch,
                    .pan = pan,
                    .gain = gain};
    const std::string file = resolve(path);
    if (!file.empty()) {
        // The id is used up only if the backend accepts the effect, so a failed attempt leaves the
        // same number for the next one.
        const unsigned id = m_nextEffectId;
        if (backend().playEffect(id, file, loop, clampTo(pan, -1.0f, 1.0f), clampTo(gain, 0.0f, 1.0f))) {
            // Skip 0 on wrap-around: it means "nothing played".
            m_nextEffectId = id + 1 == 0 ? 1 : id + 1;
            request.id = id;
        }
    }
    // Recorded last, unlike the other requests, because the id is known only now. An id of 0 in
    // the history marks an effect that did not play.
    record(request);
    return request.id;
}

void AudioEngine::stopEffect(unsigned id) {
    record({.kind = Request::Kind::StopEffect, .id = id});
    if (id != 0 && m_backend) m_backend->stopEffect(id);
}

void AudioEngine::stopAllEffects() {
    record({.kind = Request::Kind::StopAllEffects});
    if (m_backend) m_backend->stopAllEffects();
}

bool AudioEngine::isEffectPlaying(unsigned id) const {
    return id != 0 && m_backend && m_backend->isEffectPlaying(id);
}

void AudioEngine::setEffectsVolume(float volume) {
    record({.kind = Request::Kind::SetEffectsVolume, .volume = volume});
    m_effectsVolume = clampTo(volume, 0.0f, 1.0f);
    if (m_backend) m_backend->setEffectsVolume(m_effectsVolume);  // else applied when it opens
}

bool AudioEngine::preloadEffect(const std::string& path) {
    record({.kind = Request::Kind::PreloadEffect, .path = path});
    const std::string file = resolve(path);
    return !file.empty() && backend().preloadEffect(file);
}

void AudioEngine::unloadEffect(const std::string& path) {
    record({.kind = Request::Kind::UnloadEffect, .path = path});
    if (!m_backend || path.empty()) return;
    // Goes around resolve, so unloading an absent file logs no warning and does not mark it as
    // reported.
    const std::string file = FileUtils::getInstance().fullPathForFilename(path);
    if (!file.empty()) m_backend->unloadEffect(file);
}

void AudioEngine::pauseAll() {
    record({.kind = Request::Kind::PauseAll});
    AudioBackend& device = backend();
    device.pauseEffects();
    // A second pauseAll changes nothing for the music, so one resumeAll undoes both.
    if (m_currentMusic.empty() || m_musicHeld) return;
    m_musicHeld = true;
    if (!m_musicPaused) device.pauseMusic();
}

void AudioEngine::resumeAll() {
    record({.kind = Request::Kind::ResumeAll});
    AudioBackend& device = backend();
    device.resumeEffects();
    if (!m_musicHeld) return;
    m_musicHeld = false;
    if (!m_musicPaused) device.resumeMusic();
}

const char* AudioEngine::backendName() {
    return backend().name();
}

// Leaves the backend open, unlike shutdown. Ids start at 1 again, so an id kept from before may
// later name a different effect.
void AudioEngine::reset() {
    if (m_backend) {
        m_backend->stopMusic();
        m_backend->stopAllEffects();
        m_backend->setMusicVolume(1.0f);
        m_backend->setEffectsVolume(1.0f);
    }
    m_history.clear();
    m_reportedMissing.clear();
    m_currentMusic.clear();
    m_musicPaused = false;
    m_musicHeld = false;
    m_musicVolume = 1.0f;
    m_effectsVolume = 1.0f;
    m_nextEffectId = 1;
}

// Volumes, history and the id counter survive, so the next backend gets the same volumes and
// effect ids carry on.
void AudioEngine::shutdown() {
    if (m_backend) {
        m_backend->stopMusic();
        m_backend->stopAllEffects();
    }
    m_backend.reset();
    m_currentMusic.clear();
    m_musicPaused = false;
    m_musicHeld = false;
}

}  // namespace eng
