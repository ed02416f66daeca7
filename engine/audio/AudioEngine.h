#pragma once

#include <deque>
#include <memory>
#include <string>
#include <unordered_set>

namespace eng {

class AudioBackend;

// Background music (one piece at a time) and sound effects. Files are resource names
// resolved through FileUtils. The device backend is chosen at first use, falling back
// to a silent one when no device opens; either way the same state is kept and every
// request is recorded, so tests can see what the game asked for. Main thread only.
class AudioEngine {
public:
    struct Request {
        enum class Kind {
            PlayMusic,
            StopMusic,
            PauseMusic,
            ResumeMusic,
            PreloadMusic,
            SetMusicVolume,
            PlayEffect,
            StopEffect,
            StopAllEffects,
            PreloadEffect,
            UnloadEffect,
            SetEffectsVolume,
            PauseAll,
            ResumeAll,
        };
        Kind kind = Kind::PlayMusic;
        std::string path{};  // as asked, for requests naming a file
        bool loop = false;
        float pitch = 1.0f;
        float pan = 0.0f;
        float gain = 1.0f;
        float volume = 0.0f;  // volume requests, as asked
        unsigned id = 0;      // effect id answered (PlayEffect) or addressed (StopEffect)
    };

    // The history keeps the most recent requests only, so a long run cannot grow it forever.
    static constexpr size_t kHistoryLimit = 4096;

    static AudioEngine& getInstance();
    // Switches to the silent backend now (tests, headless runs); state carries over.
    static void useSilentBackend();

    AudioEngine(const AudioEngine&) = delete;
    AudioEngine& operator=(const AudioEngine&) = delete;

    // Replaces the current piece. A missing or unreadable file stops the music and answers false.
    bool playMusic(const std::string& path, bool loop);
    void stopMusic();
    void pauseMusic();
    void resumeMusic();
    // True while a piece is started, not paused and (when not looping) not yet over.
    [[nodiscard]] bool isMusicPlaying() const;
    // 0..1, applied at once, also to the piece already playing (the game fades through it).
    void setMusicVolume(float volume);
    [[nodiscard]] float getMusicVolume() const { return m_musicVolume; }
    bool preloadMusic(const std::string& path);

    // Answers the effect's id, or 0 when nothing plays (missing file, no free voice). Pan is
    // -1 (left) .. 1 (right), gain 0..1; pitch is recorded but not applied.
    unsigned playEffect(const std::string& path, bool loop = false, float pitch = 1.0f, float pan = 0.0f,
                        float gain = 1.0f);
    void stopEffect(unsigned id);
    void stopAllEffects();
    [[nodiscard]] bool isEffectPlaying(unsigned id) const;
    // 0..1, scales every effect's gain, the ones already playing included.
    void setEffectsVolume(float volume);
    [[nodiscard]] float getEffectsVolume() const { return m_effectsVolume; }
    bool preloadEffect(const std::string& path);
    void unloadEffect(const std::string& path);

    // Holds whatever plays now (music and effects) until resumeAll; a music paused on its
    // own stays paused. Sounds started in between play normally.
    void pauseAll();
    void resumeAll();

    [[nodiscard]] const std::deque<Request>& history() const { return m_history; }
    void clearHistory() { m_history.clear(); }
    // The piece last started and not stopped, as asked; "" when none.
    [[nodiscard]] const std::string& currentMusic() const { return m_currentMusic; }
    // "sdlmixer" or "silent"; chooses the backend when none is chosen yet.
    [[nodiscard]] const char* backendName();

    // Silences everything and forgets state and history; volumes back to 1 (tests).
    void reset();
    // Stops everything and closes the device; the next request opens it again.
    void shutdown();

private:
    AudioEngine();
    ~AudioEngine();

    AudioBackend& backend();
    void installBackend(std::unique_ptr<AudioBackend> backend);
    // Full path of a resource, or "" with a one-time "missing resource" warning.
    std::string resolve(const std::string& path);
    void record(Request request);

    std::unique_ptr<AudioBackend> m_backend;
    std::deque<Request> m_history;
    std::unordered_set<std::string> m_reportedMissing;
    std::string m_currentMusic;
    bool m_musicLoop = false;
    bool m_musicPaused = false;  // by pauseMusic
    bool m_musicHeld = false;    // by pauseAll
    float m_musicVolume = 1.0f;
    float m_effectsVolume = 1.0f;
    unsigned m_nextEffectId = 1;
};

}  // namespace eng
