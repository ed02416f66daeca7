#pragma once

#include "script/GSTInterface.h"

namespace gs {

// Stops the music, or every sound effect.
class GSTStopSound : public GSTInterface {
public:
    bool execute(GSAnalyzer* analyzer, const tinyxml2::XMLElement* element) override;
    bool isComplete() override;
};

}  // namespace gs
