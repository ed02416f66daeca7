/*
 * Plays one piece of background music at a time and starts sound effects. The music calls mostly
 * record requests and begin a fade; Update runs Step, which advances the fade, sends the volume
 * and then carries out the waiting requests. Pausing without a fade and PlaySE reach the engine at
 * once instead. m_BgmNo is the piece playing, paused or about to start, and -1 means none. Pieces
 * and effects are chosen by index, so SetBgmData and SetSeData must supply the tables first, after
 * Init.
 */
#include "framework/snd/SoundMgr.h"

#include "framework/sys/Time.h"

#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"

#include <algorithm>
#include <new>

namespace app::gmd {

// A row's position is the index that PlayBGM takes once this table is set, so moving a row changes
// which piece a caller gets.
const ruk::snd::BgmData bgm_data[TOTAL_BGM_CNT] = {
    {"sound/mainthema.mp3", 0, 1}, {"sound/title.mp3", 0, 1}, {"sound/cold.mp3", 0, 1},
    {"sound/nitizyo.mp3", 0, 1},   {"sound/kisyu.mp3", 0, 1},
};

const ruk::snd::SeData se_data[TOTAL_SE_CNT] = {
    {"sound/bite.mp3", 0, 1.0f, 1.0f, 0.0f, 0},
    {"sound/clearing.mp3", 0, 1.0f, 1.0f, 0.0f, 0},
    {"sound/clock-tower-bell.mp3", 0, 1.0f, 1.0f, 0.0f, 0},
    {"sound/strike.mp3", 0, 1.0f, 1.0f, 0.0f, 0},
    {"sound/kick.mp3", 0, 1.0f, 1.0f, 0.0f, 0},
    {"sound/drum-japanese.mp3", 0, 1.0f, 1.0f, 0.0f, 0},
    {"sound/shine.mp3", 0, 1.0f, 1.0f, 0.0f, 0},
    {"sound/kotsudumi.mp3", 0, 1.0f, 1.0f, 0.0f, 0},
    {"sound/machinegun1.mp3", 0, 1.0f, 1.0f, 0.0f, 0},
    {"sound/shakin1.mp3", 0, 1.0f, 1.0f, 0.0f, 0},
    {"sound/tympani-roll1.mp3", 0, 1.0f, 1.0f, 0.0f, 0},
};

}  // namespace app::gmd

namespace ruk::snd {

SoundMgr* SoundMgr::m_Instance = nullptr;

bool SoundMgr::Init() {
    if (m_Instance != nullptr) return false;
    m_Instance = new (std::nothrow) SoundMgr();
    return m_Instance != nullptr;
}

void SoundMgr::Terminate() {
    delete m_Instance;
    m_Instance = nullptr;
}

void SoundMgr::SetBgmData(const BgmData* table, int32_t count) {
    if (m_Instance == nullptr) return;
    m_Instance->m_Bgm = table;
    // A null table counts as empty, so the index checks in PlayBGM and Step also keep a null
    // pointer from being read.
    m_Instance->m_BgmCount = table != nullptr ? std::max(count, 0) : 0;
}

void SoundMgr::SetSeData(const SeData* table, int32_t count) {
    if (m_Instance == nullptr) return;
    m_Instance->m_Se = table;
    m_Instance->m_SeCount = table != nullptr ? std::max(count, 0) : 0;
}

const BgmData* SoundMgr::GetBgmData() {
    return m_Instance != nullptr ? m_Instance->m_Bgm : nullptr;
}
int32_t SoundMgr::GetBgmCount() {
    return m_Instance != nullptr ? m_Instance->m_BgmCount : 0;
}
const SeData* SoundMgr::GetSeData() {
    return m_Instance != nullptr ? m_Instance->m_Se : nullptr;
}
int32_t SoundMgr::GetSeCount() {
    return m_Instance != nullptr ? m_Instance->m_SeCount : 0;
}

void SoundMgr::StartFade(int32_t fadeFrames) {
    // One fade serves the requests made while it runs, so a stop asked for during a pause's fade
    // ends with that fade and its own length is ignored.
    if (m_Fading) return;
    m_Fading = 1;
    m_FadeCount = 0;
    m_FadeLength = std::max(fadeFrames, 0);
}

void SoundMgr::RequestStop(int32_t fadeFrames) {
    if (m_BgmNo == -1 || m_StopReq) return;
    m_StopReq = 1;
    StartFade(fadeFrames);
    // Drops a start not yet carried out; PlayBGM raises the flag again after this call when it is
    // switching pieces.
    m_PlayReq = 0;
}

void SoundMgr::PlayBGM(int32_t index, int32_t fadeFrames) {
    SoundMgr* self = m_Instance;
    if (self == nullptr || index < 0 || index >= self->m_BgmCount) return;
    if (self->m_BgmNo != -1) {
        if (index == self->m_BgmNo && !self->m_StopReq) {
            // Asking for what already plays only undoes a pause.
            if (self->PauseIsComing()) self->CancelPause();
            return;
        }
        // With a stop of this very piece pending, fall through: the stop's fade ends,
        // then the start below brings it back instead of leaving silence.
        if (!self->m_PlayReq) self->RequestStop(fadeFrames);
    }
    self->m_PlayReq = 1;
    // With a start already waiting, only this number changes: asking for 1 and then 2 while 0
    // fades out starts 2 without a second fade.
    self->m_BgmNo = index;
}

void SoundMgr::StopBGM(int32_t fadeFrames) {
    if (m_Instance != nullptr) m_Instance->RequestStop(fadeFrames);
}

void SoundMgr::PauseBGM(int32_t fadeFrames) {
    SoundMgr* self = m_Instance;
    if (self == nullptr || self->m_BgmNo == -1 || self->m_Paused) return;
    if (fadeFrames <= 0) {
        self->PauseNow();
        return;
    }
    if (self->m_PauseReq) return;
    self->m_PauseReq = 1;
    self->StartFade(fadeFrames);
}

void SoundMgr::ResumeBGM() {
    SoundMgr* self = m_Instance;
    if (self == nullptr || self->m_BgmNo == -1 || !self->PauseIsComing()) return;
    self->CancelPause();
}

// Without frames (the game in the background) no fade can run, so the engine is told now.
void SoundMgr::PauseNow() {
    if (m_PauseReq) EndPauseFade();
    m_PauseReq = 0;
    eng::AudioEngine::getInstance().pauseMusic();
    m_Paused = 1;
}

void SoundMgr::CancelPause() {
    if (m_PauseReq) EndPauseFade();
    m_PauseReq = 0;
    m_ResumeReq = 1;
}

// A fade with no stop or start behind it belongs to the pause: undoing the pause ends it
// at full volume instead of letting the music dip to silence first.
void SoundMgr::EndPauseFade() {
    if (!m_Fading || m_StopReq || m_PlayReq) return;
    m_Fading = 0;
    m_FadeRate = 1.0f;
    m_VolumeDirty = 1;
}

bool SoundMgr::IsBGMPlaying() {
    return m_Instance != nullptr && m_Instance->m_BgmNo != -1;
}
int32_t SoundMgr::GetBGMNo() {
    return m_Instance != nullptr ? m_Instance->m_BgmNo : -1;
}

void SoundMgr::SetBgmVolume(float volume) {
    if (m_Instance == nullptr) return;
    m_Instance->m_BgmVolume = std::clamp(volume, 0.0f, 1.0f);
    // Only marks the change; Step multiplies by the fade rate, so 0.8 at a rate of 0.75 goes out
    // as 0.6 and a running fade keeps its shape.
    m_Instance->m_VolumeDirty = 1;
}

float SoundMgr::GetBgmVolume() {
    return m_Instance != nullptr ? m_Instance->m_BgmVolume : 0.0f;
}

int32_t SoundMgr::PlaySE(int32_t index) {
    SoundMgr* self = m_Instance;
    if (self == nullptr || index < 0 || index >= self->m_SeCount) return -1;
    const SeData& se = self->m_Se[index];
    return static_cast<int32_t>(
        eng::AudioEngine::getInstance().playEffect(se.file, se.loop != 0, se.pitch, se.pan, se.gain));
}

void SoundMgr::Update() {
    if (m_Instance != nullptr) m_Instance->Step();
}

void SoundMgr::Step() {
    eng::AudioEngine& audio = eng::AudioEngine::getInstance();

    if (m_Fading) {
        // The count may pass the length when several frames have elapsed, hence the less-than
        // tests. A length of 0 goes straight to the end branch and never reaches the division.
        if (m_FadeCount < m_FadeLength) m_FadeCount += sys::Time::GetFrames();
        if (m_FadeCount < m_FadeLength) {
            // At 15 of 60 frames the rate is 1 - 15 / 60 = 0.75.
            m_FadeRate = 1.0f - static_cast<float>(m_FadeCount) / static_cast<float>(m_FadeLength);
        } else {
            m_Fading = 0;
            m_FadeRate = 0.0f;
        }
        m_VolumeDirty = 1;
    }
    if (m_VolumeDirty) {
        m_VolumeDirty = 0;
        audio.setMusicVolume(m_BgmVolume * m_FadeRate);
    }
    // Requests wait for the end of the fade.
    if (m_Fading) return;

    // The order from here is pause, stop, start, resume, and it matters: a stop clears the pause
    // just carried out, and a start clears any resume left from the previous piece.
    if (m_PauseReq) {
        m_PauseReq = 0;
        audio.pauseMusic();
        m_Paused = 1;
    }
    if (m_StopReq) {
        m_StopReq = 0;
        // Paused or held music counts too, or it would come back on the next resume.
        if (!audio.currentMusic().empty()) audio.stopMusic();
        // When switching, m_BgmNo already names the next piece and must survive the stop.
        if (!m_PlayReq) m_BgmNo = -1;
        m_Paused = 0;
        m_ResumeReq = 0;
    }
    if (m_PlayReq) {
        m_PlayReq = 0;
        m_ResumeReq = 0;
        m_Paused = 0;
        // A fade-out leaves the rate at 0; the restored volume goes out in the next Step, since
        // this one has already sent its volume.
        m_FadeRate = 1.0f;
        m_VolumeDirty = 1;
        // The table may have been swapped for a shorter one since the request.
        if (m_BgmNo >= 0 && m_BgmNo < m_BgmCount) {
            const BgmData& bgm = m_Bgm[m_BgmNo];
            audio.playMusic(bgm.file, bgm.loop != 0);
        } else {
            eng::logWarning("bgm %d is not in the table", m_BgmNo);
            m_BgmNo = -1;
        }
    }
    if (m_ResumeReq) {
        m_ResumeReq = 0;
        m_Paused = 0;
        m_FadeRate = 1.0f;
        m_VolumeDirty = 1;
        audio.resumeMusic();
    }
}

}  // namespace ruk::snd
