#pragma once

#include "script/GSTInterface.h"
#include "script/tag/TagAttributes.h"

namespace gs {

// Stops the music, or every sound effect.
class GSTStopSound : public GSTInterface {
public:
    static constexpr attr::List ATTRIBUTES{{
        {"soundType", attr::Kind::TEXT, true},
    }};

    bool execute(GSAnalyzer* analyzer, const tinyxml2::XMLElement* element) override;
    bool isComplete() override;
};

}  // namespace gs
