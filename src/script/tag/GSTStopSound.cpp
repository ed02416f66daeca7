/*
 * Stops the sounds chosen by "soundType" and ends at once. Without the attribute nothing stops;
 * "bgm" stops the music, and any other value stops all effects.
 */
#include "script/tag/GSTStopSound.h"

#include "framework/snd/SoundMgr.h"
#include "script/tag/TagAttributes.h"

#include "engine/audio/AudioEngine.h"

#include <cstring>

namespace gs {

bool GSTStopSound::execute(GSAnalyzer*, const tinyxml2::XMLElement* element) {
    const char* type = attr::read(element, ATTRIBUTES.text("soundType"));
    if (type == nullptr) return true;
    if (std::strcmp(type, "bgm") == 0) {
        ruk::snd::SoundMgr::StopBGM(0);
    } else {
        eng::AudioEngine::getInstance().stopAllEffects();
    }
    return true;
}

bool GSTStopSound::isComplete() {
    return true;
}

}  // namespace gs
