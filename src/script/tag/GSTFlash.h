#pragma once

#include "script/GSTInterface.h"
#include "script/tag/TagAttributes.h"

#include "engine/base/RefPtr.h"
#include "engine/scene/LayerColor.h"

namespace gs {

// A full-screen colour over everything that fades out; holds the run until it is transparent.
class GSTFlash : public GSTInterface {
public:
    static constexpr attr::List ATTRIBUTES{{
        {"duration", attr::Kind::FLOAT},
        {"color", attr::Kind::COLOR},
    }};

    ~GSTFlash() override;
    bool execute(GSAnalyzer* analyzer, const tinyxml2::XMLElement* element) override;
    bool isComplete() override;

private:
    eng::RefPtr<eng::LayerColor> m_Layer;
};

}  // namespace gs
