/*
 * Stores a sound's file under its id, so that a later tag can play it by id, and preloads that
 * file.
 */
#include "script/tag/GSTDefineSound.h"

#include "script/GSAnalyzer.h"
#include "script/tag/TagAttributes.h"

#include "engine/audio/AudioEngine.h"

#include <cstring>

namespace gs {

bool GSTDefineSound::execute(GSAnalyzer* analyzer, const tinyxml2::XMLElement* element) {
    const char* type = attr::read(element, ATTRIBUTES.text("soundType"));
    const char* id = attr::read(element, ATTRIBUTES.text("soundId"));
    const char* file = attr::read(element, ATTRIBUTES.text("soundUrl"));
    // If one attribute is missing, nothing is stored or preloaded, and the script goes on.
    if (analyzer == nullptr || type == nullptr || id == nullptr || file == nullptr) return true;
    analyzer->setSound(id, file);
    auto& audio = eng::AudioEngine::getInstance();
    // Any type other than "bgm" counts as an effect.
    if (std::strcmp(type, "bgm") == 0) {
        audio.preloadMusic(file);
    } else {
        audio.preloadEffect(file);
    }
    return true;
}

bool GSTDefineSound::isComplete() {
    return true;
}

}  // namespace gs
