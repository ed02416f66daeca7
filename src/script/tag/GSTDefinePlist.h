#pragma once
#include "script/GSTInterface.h"
#include "script/tag/TagAttributes.h"
#include "script/tag/TextureLoad.h"

#include "engine/base/Value.h"

#include <string>

namespace eng {
class Texture2D;
}  // namespace eng

namespace gs {

// Registers every frame of a sprite sheet as a shape named by the frame; holds the run while the
// sheet's picture loads.
class GSTDefinePlist : public GSTInterface {
public:
    static constexpr attr::List ATTRIBUTES{{
        {"plistName", attr::Kind::PLIST, true},
    }};

    bool execute(GSAnalyzer* analyzer, const tinyxml2::XMLElement* element) override;
    bool isComplete() override;
    void addImageAsync(eng::Texture2D* texture);

private:
    GSAnalyzer* m_Analyzer = nullptr;
    eng::ValueMap m_Dictionary;
    bool m_IsLoading = false;
    std::string m_PlistName;
    TextureLoad m_Load;
};

}  // namespace gs
