#pragma once

#include "script/GSTInterface.h"
#include "script/tag/TagAttributes.h"

namespace gs {

// Defines a sound id and preloads its file.
class GSTDefineSound : public GSTInterface {
public:
    static constexpr attr::List ATTRIBUTES{{
        {"soundType", attr::Kind::TEXT, true},
        {"soundId", attr::Kind::SOUND_DEF, true},
        {"soundUrl", attr::Kind::SOUND_FILE, true},
    }};

    bool execute(GSAnalyzer* analyzer, const tinyxml2::XMLElement* element) override;
    bool isComplete() override;
};

}  // namespace gs
