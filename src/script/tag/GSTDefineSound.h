#pragma once

#include "script/GSTInterface.h"

namespace gs {

// Defines a sound id and preloads its file.
class GSTDefineSound : public GSTInterface {
public:
    bool execute(GSAnalyzer* analyzer, const tinyxml2::XMLElement* element) override;
    bool isComplete() override;
};

}  // namespace gs
