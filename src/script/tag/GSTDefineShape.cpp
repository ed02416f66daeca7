/*
 * Registers a picture as a named shape and waits for its texture. execute() gives the analyzer a
 * sprite that has no picture yet, and addImageAsync() later fills that same sprite, or empties its
 * rectangle if there is no texture. That method also clears the flag behind isComplete() and hides
 * the loading display.
 */
#include "script/tag/GSTDefineShape.h"

#include "common/Nowloading.h"
#include "script/GSAnalyzer.h"
#include "script/tag/TagAttributes.h"

#include "engine/fs/FileUtils.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"

namespace gs {

bool GSTDefineShape::execute(GSAnalyzer* analyzer, const tinyxml2::XMLElement* element) {
    const char* shapeName = attr::name(analyzer, element, "shapeName");
    if (analyzer == nullptr || shapeName == nullptr) return true;
    Nowloading::getInstance()->show();
    const char* imageUrl = attr::name(analyzer, element, "imageUrl");
    // Missing anchors mean the top left corner: 0, 0 becomes the sprite anchor (0, 1) after the
    // flip below.
    const float anchorX = attr::real(element, "anchorX").value_or(0.f);
    const float anchorY = attr::real(element, "anchorY").value_or(0.f);

    // Set before any load starts, because addImageAsync() can run before execute() returns and
    // must be the last to write it.
    m_IsLoading = true;
    m_Sprite = eng::Sprite::create();
    if (!m_Sprite) {
        m_IsLoading = false;
        Nowloading::getInstance()->hide();
        return true;
    }
    // Script anchors count y from the top.
    m_Sprite->setAnchorPoint(eng::Vec2(anchorX, 1.f - anchorY));
    analyzer->setShape(shapeName, m_Sprite.get());

    const std::string fullPath =
        imageUrl != nullptr ? eng::FileUtils::getInstance().fullPathForFilename(imageUrl) : std::string();
    if (fullPath.empty()) {
        // A missing attribute or file takes the same way out as a failed load, so the step is over
        // within execute().
        addImageAsync(nullptr);
    } else {
        eng::TextureCache::getInstance().addImageAsync(
            fullPath, m_Guard.wrap([this](eng::Texture2D* texture) { addImageAsync(texture); }));
    }
    return isComplete();
}

void GSTDefineShape::addImageAsync(eng::Texture2D* texture) {
    if (m_Sprite) {
        if (texture != nullptr) {
            m_Sprite->setTexture(texture);
            // The rectangle covers the whole texture in pixels: a 200 by 100 picture gives (0, 0,
            // 200, 100).
            m_Sprite->setTextureRect(eng::Rect(0.f, 0.f, static_cast<float>(texture->getPixelsWide()),
                                               static_cast<float>(texture->getPixelsHigh())));
        } else {
            m_Sprite->setTextureRect(eng::Rect());
        }
    }
    m_IsLoading = false;
    Nowloading::getInstance()->hide();
}

bool GSTDefineShape::isComplete() {
    return !m_IsLoading;
}

}  // namespace gs
