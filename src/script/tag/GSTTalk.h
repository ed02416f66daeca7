#pragma once

#include "script/GSTInterface.h"
#include "script/tag/TagAttributes.h"

namespace gs {

// One line in the talk window; holds the run until the window is complete, then hides it.
class GSTTalk : public GSTInterface {
public:
    static constexpr attr::List ATTRIBUTES{{
        {"type", attr::Kind::INT},
        {"owner", attr::Kind::TEXT},
        {"text", attr::Kind::TEXT},
    }};

    bool execute(GSAnalyzer* analyzer, const tinyxml2::XMLElement* element) override;
    bool isComplete() override;

private:
    GSAnalyzer* m_Analyzer = nullptr;
};

}  // namespace gs
