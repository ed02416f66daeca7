#pragma once

#include "script/GSTInterface.h"
#include "script/tag/TagAttributes.h"

#include "engine/action/ActionInterval.h"
#include "engine/base/RefPtr.h"

namespace gs {

// Jitters an object, or the whole stage; with "isWait" it holds the run until the shake ends.
class GSTShake : public GSTInterface {
public:
    static constexpr attr::List ATTRIBUTES{{
        {"targetName", attr::Kind::OBJECT_REF},
        {"delay", attr::Kind::FLOAT},
        {"duration", attr::Kind::FLOAT},
        {"amplitudeX", attr::Kind::FLOAT},
        {"amplitudeY", attr::Kind::FLOAT},
        {"isWait", attr::Kind::BOOL},
    }};

    bool execute(GSAnalyzer* analyzer, const tinyxml2::XMLElement* element) override;
    bool isComplete() override;

private:
    // The delay and the shake as run on the target; it is done when the shake is.
    eng::RefPtr<eng::ActionInterval> m_Action;
};

}  // namespace gs
