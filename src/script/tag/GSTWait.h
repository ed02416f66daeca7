#pragma once

#include "script/GSTInterface.h"
#include "script/tag/TagAttributes.h"

namespace gs {

// Holds the run for a number of seconds.
class GSTWait : public GSTInterface {
public:
    static constexpr attr::List ATTRIBUTES{{
        {"duration", attr::Kind::FLOAT},
    }};

    bool execute(GSAnalyzer* analyzer, const tinyxml2::XMLElement* element) override;
    bool isComplete() override;

private:
    float m_Remaining = 0.f;
};

}  // namespace gs
