/*
 * Asks the sound manager for one fixed track, with a fade.
 */
#include "common/HomeMusic.h"

#include "framework/snd/SoundMgr.h"

namespace {

constexpr int kFadeFrames = 30;

}  // namespace

void playHomeBGM() {
    ruk::snd::SoundMgr::PlayBGM(app::gmd::BGM_MAINTHEMA, kFadeFrames);
}
