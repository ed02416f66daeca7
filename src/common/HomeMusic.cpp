/*
 * Starts background track 0 through the sound manager with a 30-frame fade.
 */
#include "common/HomeMusic.h"

#include "framework/snd/SoundMgr.h"

namespace {

constexpr int kHomeBgm = 0;
constexpr int kFadeFrames = 30;

}  // namespace

void playHomeBGM() {
    ruk::snd::SoundMgr::PlayBGM(kHomeBgm, kFadeFrames);
}
