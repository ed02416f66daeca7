#pragma once

#include "script/GSTInterface.h"

namespace gs {

// Makes an object invisible.
class GSTHideObject : public GSTInterface {
public:
    bool execute(GSAnalyzer* analyzer, const tinyxml2::XMLElement* element) override;
    bool isComplete() override;
};

}  // namespace gs
