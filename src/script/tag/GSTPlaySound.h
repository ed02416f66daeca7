#pragma once

#include "script/GSTInterface.h"
#include "script/tag/TagAttributes.h"

namespace gs {

// Plays a defined sound, when its file is one of the sound manager's.
class GSTPlaySound : public GSTInterface {
public:
    // "loop", "volume" and "pan" are accepted and change nothing.
    static constexpr attr::List ATTRIBUTES{{
        {"soundType", attr::Kind::TEXT, true},
        {"soundId", attr::Kind::SOUND_REF, true},
        {"fade", attr::Kind::FLOAT},
        {"loop", attr::Kind::BOOL},
        {"volume", attr::Kind::FLOAT},
        {"pan", attr::Kind::FLOAT},
    }};

    bool execute(GSAnalyzer* analyzer, const tinyxml2::XMLElement* element) override;
    bool isComplete() override;
};

}  // namespace gs
