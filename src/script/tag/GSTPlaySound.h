#pragma once

#include "script/GSTInterface.h"

namespace gs {

// Plays a defined sound, when its file is one of the sound manager's.
class GSTPlaySound : public GSTInterface {
public:
    bool execute(GSAnalyzer* analyzer, const tinyxml2::XMLElement* element) override;
    bool isComplete() override;
};

}  // namespace gs
