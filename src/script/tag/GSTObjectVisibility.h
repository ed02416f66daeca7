#pragma once

#include "script/GSTInterface.h"
#include "script/tag/TagAttributes.h"

namespace gs {

// Shows or hides the object named by "objectName"; an unknown name does nothing.
class GSTObjectVisibility : public GSTInterface {
public:
    static constexpr attr::List ATTRIBUTES{{
        {"objectName", attr::Kind::OBJECT_REF, true},
    }};

    bool execute(GSAnalyzer* analyzer, const tinyxml2::XMLElement* element) override;
    bool isComplete() override { return true; }

protected:
    explicit GSTObjectVisibility(bool visible) : m_Visible(visible) {}

private:
    bool m_Visible;
};

}  // namespace gs
