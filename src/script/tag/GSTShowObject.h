#pragma once

#include "script/GSTInterface.h"

namespace gs {

// Makes an object visible.
class GSTShowObject : public GSTInterface {
public:
    bool execute(GSAnalyzer* analyzer, const tinyxml2::XMLElement* element) override;
    bool isComplete() override;
};

}  // namespace gs
