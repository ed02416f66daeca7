/*
 * Plays a sound by the id an earlier tag defined. The id gives a file name, and the file name is
 * looked up in the sound manager's music or effect table, since the manager plays by index. An
 * unknown id or an unlisted file plays nothing, and the script goes on either way.
 */
#include "script/tag/GSTPlaySound.h"

#include "framework/snd/SoundMgr.h"
#include "framework/sys/Saturate.h"
#include "script/GSAnalyzer.h"
#include "script/tag/TagAttributes.h"

#include <cstring>

namespace gs {

namespace {

// Searched from the last entry, as the tables may list a file twice.
template <typename Entry>
int32_t lastIndexOf(const Entry* table, int32_t count, const char* file) {
    // A file at entries 2 and 5 gives 5; a null table, a count of 0 or no match gives -1.
    for (int32_t i = count - 1; i >= 0; --i) {
        if (table != nullptr && table[i].file != nullptr && std::strcmp(table[i].file, file) == 0) return i;
    }
    return -1;
}

}  // namespace

bool GSTPlaySound::execute(GSAnalyzer* analyzer, const tinyxml2::XMLElement* element) {
    const char* type = attr::read(element, ATTRIBUTES.text("soundType"));
    const char* id = attr::read(element, ATTRIBUTES.text("soundId"));
    if (analyzer == nullptr || type == nullptr || id == nullptr) return true;
    const char* file = analyzer->getSound(id);
    if (file == nullptr) return true;
    using ruk::snd::SoundMgr;
    // Only "bgm" selects music and reads the fade, which is 0 when absent; other types play as
    // effects.
    if (std::strcmp(type, "bgm") == 0) {
        const int32_t index = lastIndexOf(SoundMgr::GetBgmData(), SoundMgr::GetBgmCount(), file);
        // The fade counts whole frame steps.
        if (index >= 0) {
            SoundMgr::PlayBGM(index, ruk::sys::saturatingCast<int32_t>(
                                         attr::read(element, ATTRIBUTES.real("fade")).value_or(0.f)));
        }
    } else {
        const int32_t index = lastIndexOf(SoundMgr::GetSeData(), SoundMgr::GetSeCount(), file);
        if (index >= 0) SoundMgr::PlaySE(index);
    }
    return true;
}

bool GSTPlaySound::isComplete() {
    return true;
}

}  // namespace gs
