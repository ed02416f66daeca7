#pragma once

#include "script/GSTInterface.h"

namespace gs {

// Takes an object, with the objects on it, off the stage.
class GSTRemoveObject : public GSTInterface {
public:
    bool execute(GSAnalyzer* analyzer, const tinyxml2::XMLElement* element) override;
    bool isComplete() override;
};

}  // namespace gs
