#include "common/TapSound.h"

#include "framework/snd/SoundMgr.h"

namespace {
constexpr int kTapSound = 3;  // "sound/strike.mp3"
}

void playTapSound() {
    using ruk::snd::SoundMgr;
    if (SoundMgr::GetSeCount() > kTapSound) SoundMgr::PlaySE(kTapSound);
}
