/*
 * Plays one fixed effect, or nothing when the table is shorter.
 */
#include "common/TapSound.h"

#include "framework/snd/SoundMgr.h"

void playTapSound() {
    using ruk::snd::SoundMgr;
    if (SoundMgr::GetSeCount() > app::gmd::SE_STRIKE) SoundMgr::PlaySE(app::gmd::SE_STRIKE);
}
