#pragma once

#include <cstdint>

namespace ruk::snd {

// One music file of the table the game hands over.
struct BgmData {
    const char* file;
    int32_t noPreload;  // 0: preloaded at start
    uint8_t loop;
};

// One sound effect of the table the game hands over.
struct SeData {
    const char* file;
    int32_t noPreload;
    float gain;
    float pitch;
    float pan;
    uint8_t loop;
};

// Background music and sound effects by table index over the engine's audio engine.
// Music requests are only recorded here; Update carries them out once a running fade
// (counted in clock frame steps) has ended. Effects play at once.
// Every call is static and does nothing (or answers the idle value) before Init.
class SoundMgr {
public:
    static bool Init();
    static void Terminate();
    [[nodiscard]] static bool IsInitialized() { return m_Instance != nullptr; }

    // The tables are not copied; they must outlive the manager (the game's live in static storage).
    static void SetBgmData(const BgmData* table, int32_t count);
    static void SetSeData(const SeData* table, int32_t count);
    [[nodiscard]] static const BgmData* GetBgmData();
    [[nodiscard]] static int32_t GetBgmCount();
    [[nodiscard]] static const SeData* GetSeData();
    [[nodiscard]] static int32_t GetSeCount();

    static void PlayBGM(int32_t index, int32_t fadeFrames);
    static void StopBGM(int32_t fadeFrames);
    // With 0 frames the engine's music pauses at once, without waiting for an update.
    static void PauseBGM(int32_t fadeFrames);
    // Also ends a pause fade still running, so the music goes on at full volume.
    static void ResumeBGM();
    [[nodiscard]] static bool IsBGMPlaying();
    [[nodiscard]] static int32_t GetBGMNo();

    // 1.0 on, 0.0 off; handed to the engine at the next Update.
    static void SetBgmVolume(float volume);
    [[nodiscard]] static float GetBgmVolume();

    // The engine's effect id, or -1 for an index outside the table.
    static int32_t PlaySE(int32_t index);

    static void Update();

private:
    SoundMgr() = default;

    void RequestStop(int32_t fadeFrames);
    void PauseNow();
    void CancelPause();
    void EndPauseFade();
    void StartFade(int32_t fadeFrames);
    [[nodiscard]] bool PauseIsComing() const { return m_Paused || m_PauseReq; }
    void Step();

    static SoundMgr* m_Instance;

    const BgmData* m_Bgm = nullptr;
    int32_t m_BgmCount = 0;
    int32_t m_BgmNo = -1;
    uint8_t m_Fading = 0;
    int32_t m_FadeCount = 0;
    int32_t m_FadeLength = 0;
    float m_FadeRate = 1.0f;
    uint8_t m_VolumeDirty = 0;
    float m_BgmVolume = 1.0f;
    uint8_t m_PauseReq = 0;
    uint8_t m_Paused = 0;
    uint8_t m_StopReq = 0;
    uint8_t m_PlayReq = 0;
    uint8_t m_ResumeReq = 0;
    const SeData* m_Se = nullptr;
    int32_t m_SeCount = 0;
};

}  // namespace ruk::snd

// The game's own sound tables, handed to the manager by the logo scene. Kept here so every
// file path lives in one place.
namespace app::gmd {

inline constexpr int32_t TOTAL_BGM_CNT = 5;
inline constexpr int32_t TOTAL_SE_CNT = 11;

// Indices into the tables, in their order.
enum BgmNo : int32_t { BGM_MAINTHEMA, BGM_TITLE, BGM_COLD, BGM_NITIZYO, BGM_KISYU };
enum SeNo : int32_t {
    SE_BITE,
    SE_CLEARING,
    SE_BELL,
    SE_STRIKE,  // the tap sound
    SE_KICK,
    SE_DRUM,
    SE_SHINE,
    SE_KOTSUDUMI,
    SE_MACHINEGUN,
    SE_SHAKIN,
    SE_TYMPANI,
};
static_assert(BGM_KISYU + 1 == TOTAL_BGM_CNT && SE_TYMPANI + 1 == TOTAL_SE_CNT, "one name for each entry");

extern const ruk::snd::BgmData bgm_data[TOTAL_BGM_CNT];
extern const ruk::snd::SeData se_data[TOTAL_SE_CNT];

}  // namespace app::gmd
