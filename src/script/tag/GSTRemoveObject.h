#pragma once

#include "script/GSTInterface.h"
#include "script/tag/TagAttributes.h"

namespace gs {

// Takes an object, with the objects on it, off the stage.
class GSTRemoveObject : public GSTInterface {
public:
    static constexpr attr::List ATTRIBUTES{{
        {"objectName", attr::Kind::OBJECT_REF, true},
    }};

    bool execute(GSAnalyzer* analyzer, const tinyxml2::XMLElement* element) override;
    bool isComplete() override;
};

}  // namespace gs
