#pragma once

#include "script/GSTInterface.h"

namespace gs {

// Places a new object on the stage, from a shape, as a coloured rectangle, or as an empty node.
class GSTPlaceObject : public GSTInterface {
public:
    bool execute(GSAnalyzer* analyzer, const tinyxml2::XMLElement* element) override;
    bool isComplete() override;
};

}  // namespace gs
