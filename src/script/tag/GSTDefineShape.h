#pragma once

#include "script/GSTInterface.h"
#include "script/tag/TagAttributes.h"
#include "script/tag/TextureLoad.h"

#include "engine/base/RefPtr.h"
#include "engine/render/Sprite.h"

namespace gs {

// Registers one picture as a shape; holds the run while the picture loads.
class GSTDefineShape : public GSTInterface {
public:
    static constexpr attr::List ATTRIBUTES{{
        {"shapeName", attr::Kind::SHAPE_DEF, true},
        {"imageUrl", attr::Kind::IMAGE},
        {"anchorX", attr::Kind::FLOAT},
        {"anchorY", attr::Kind::FLOAT},
    }};

    bool execute(GSAnalyzer* analyzer, const tinyxml2::XMLElement* element) override;
    bool isComplete() override;
    void addImageAsync(eng::Texture2D* texture);

private:
    eng::RefPtr<eng::Sprite> m_Sprite;
    bool m_IsLoading = false;
    TextureLoad m_Load;
};

}  // namespace gs
