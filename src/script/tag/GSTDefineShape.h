#pragma once

#include "script/GSTInterface.h"
#include "script/tag/LoadGuard.h"

#include "engine/base/RefPtr.h"
#include "engine/render/Sprite.h"

namespace gs {

// Registers one picture as a shape; holds the run while the picture loads.
class GSTDefineShape : public GSTInterface {
public:
    bool execute(GSAnalyzer* analyzer, const tinyxml2::XMLElement* element) override;
    bool isComplete() override;
    void addImageAsync(eng::Texture2D* texture);

private:
    eng::RefPtr<eng::Sprite> m_Sprite;
    bool m_IsLoading = false;
    LoadGuard m_Guard;
};

}  // namespace gs
