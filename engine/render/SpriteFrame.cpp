/*
 * Each way of making a frame ends in the longer createWithTexture, which fills the new object
 * inside the factory's callback, so the check for a missing texture stands in one place.
 */
#include "engine/render/SpriteFrame.h"

#include "engine/render/TextureCache.h"

namespace eng {

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect) {
    return createWithTexture(texture, rect, false, Vec2::ZERO, rect.size);
}

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated,
                                            const Vec2& offset, const Size& originalSize) {
    if (texture == nullptr) return nullptr;
    return eng::createWith<SpriteFrame>([&](SpriteFrame& frame) {
        frame.m_texture = texture;
        frame.m_rect = rect;
        frame.m_rotated = rotated;
        frame.m_offset = offset;
        frame.m_originalSize = originalSize;
        return true;
    });
}

SpriteFrame* SpriteFrame::create(const std::string& imageFile, const Rect& rect) {
    return createWithTexture(TextureCache::getInstance().addImage(imageFile), rect);
}

SpriteFrame* SpriteFrame::clone() const {
    // The copy shares the texture but has its own rectangle, offset and sizes, so setRect on one
    // leaves the other alone.
    return createWithTexture(m_texture.get(), m_rect, m_rotated, m_offset, m_originalSize);
}

}  // namespace eng
