#pragma once

#include "script/GSTInterface.h"
#include "script/tag/TagAttributes.h"

namespace gs {

// Places a new object on the stage, from a shape, as a coloured rectangle, or as an empty node.
class GSTPlaceObject : public GSTInterface {
public:
    static constexpr attr::List ATTRIBUTES{{
        {"parentObjectName", attr::Kind::OBJECT_REF},
        {"shapeName", attr::Kind::SHAPE_REF},
        {"objectName", attr::Kind::OBJECT_DEF},
        {"positionX", attr::Kind::FLOAT},
        {"positionY", attr::Kind::FLOAT},
        {"scaleX", attr::Kind::FLOAT},
        {"scaleY", attr::Kind::FLOAT},
        {"rotation", attr::Kind::FLOAT},
        {"color", attr::Kind::COLOR},
        {"priority", attr::Kind::INT},
        {"isHide", attr::Kind::BOOL},
    }};

    bool execute(GSAnalyzer* analyzer, const tinyxml2::XMLElement* element) override;
    bool isComplete() override;
};

}  // namespace gs
