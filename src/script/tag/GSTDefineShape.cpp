/*
 * Registers a sprite under a shape name at once and fills in its picture when the load ends.
 * m_IsLoading is set before the load and cleared in addImageAsync(), which both the success and
 * the failure path reach.
 */
#include "script/tag/GSTDefineShape.h"

#include "script/GSAnalyzer.h"
#include "script/tag/TagAttributes.h"

#include "engine/fs/FileUtils.h"
#include "engine/render/Texture2D.h"

namespace gs {

// The anchor's y is flipped: anchorY 0.25 becomes 1 - 0.25 = 0.75, and with no anchors given the
// result is (0, 1), the top left.
bool GSTDefineShape::execute(GSAnalyzer* analyzer, const tinyxml2::XMLElement* element) {
    const char* shapeName = attr::name(analyzer, element, ATTRIBUTES.text("shapeName"));
    if (analyzer == nullptr || shapeName == nullptr) return true;
    m_Sprite = eng::Sprite::create();
    if (!m_Sprite) return true;
    // Script anchors count y from the top.
    m_Sprite->setAnchorPoint(eng::Vec2(attr::read(element, ATTRIBUTES.real("anchorX")).value_or(0.f),
                                       1.f - attr::read(element, ATTRIBUTES.real("anchorY")).value_or(0.f)));
    analyzer->setShape(shapeName, m_Sprite.get());

    m_IsLoading = true;
    const char* imageUrl = attr::name(analyzer, element, ATTRIBUTES.text("imageUrl"));
    const std::string fullPath =
        imageUrl != nullptr ? eng::FileUtils::getInstance().fullPathForFilename(imageUrl) : std::string();
    // With no image name or no such file, the callback is run directly with null, so the tag
    // completes at once with an empty shape.
    if (fullPath.empty()) {
        addImageAsync(nullptr);
    } else {
        m_Load.start(fullPath, [this](eng::Texture2D* texture) { addImageAsync(texture); });
    }
    return isComplete();
}

void GSTDefineShape::addImageAsync(eng::Texture2D* texture) {
    if (texture != nullptr) {
        m_Sprite->setTexture(texture);
        // Shows the whole picture: 200 by 100 pixels gives the rectangle (0, 0, 200, 100).
        m_Sprite->setTextureRect(eng::Rect(0.f, 0.f, static_cast<float>(texture->getPixelsWide()),
                                           static_cast<float>(texture->getPixelsHigh())));
    } else {
        m_Sprite->setTextureRect(eng::Rect());
    }
    m_IsLoading = false;
}

bool GSTDefineShape::isComplete() {
    return !m_IsLoading;
}

}  // namespace gs
