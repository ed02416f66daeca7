/*
 * Keeps a texture, a rectangle in it and an untrimmed content size, and draws that region as one
 * quad. setTexture() and setSpriteFrame() set the texture and offset first, then go through the
 * three-argument setTextureRect(), which drops the cached frame, sets the content size and calls
 * placeQuad(). draw() relies on the position worked out there, and skips a sprite with no texture
 * or an empty rectangle.
 */
#include "engine/render/Sprite.h"

#include "engine/base/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"

namespace eng {

namespace {}  // namespace

bool Sprite::init() {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    return true;
}

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
    if (!init()) return false;
    m_texture = texture;
    if (texture != nullptr) setTextureRect(rect, rotated, rect.size);
    return true;
}

Sprite* Sprite::create() {
    return eng::create<Sprite>();
}

Sprite* Sprite::create(const std::string& imageFile) {
    Sprite* sprite = create();
    if (sprite != nullptr) sprite->setTexture(imageFile);
    return sprite;
}

Sprite* Sprite::create(const std::string& imageFile, const Rect& rect) {
    Sprite* sprite = create();
    if (sprite == nullptr) return nullptr;
    // A failed load still returns a sprite, with no texture and so nothing to draw.
    if (Texture2D* texture = TextureCache::getInstance().addImage(imageFile)) {
        sprite->m_texture = texture;
        sprite->setTextureRect(rect);
    }
    return sprite;
}

Sprite* Sprite::createWithTexture(Texture2D* texture) {
    Sprite* sprite = create();
    if (sprite != nullptr) sprite->setTexture(texture);
    return sprite;
}

Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
    return eng::createWith<Sprite>(
        [&](Sprite& sprite) { return sprite.initWithTexture(texture, rect, rotated); });
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    Sprite* sprite = create();
    if (sprite != nullptr) sprite->setSpriteFrame(frame);
    return sprite;
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& frameName) {
    Sprite* sprite = create();
    if (sprite != nullptr) sprite->setSpriteFrame(frameName);
    return sprite;
}

void Sprite::setTexture(Texture2D* texture) {
    m_frame.reset();
    m_texture = texture;
    // Cleared before setTextureRect(), because placeQuad() adds it to the position.
    m_frameOffset = Vec2::ZERO;
    if (texture == nullptr) {
        setTextureRect(Rect::ZERO);
        return;
    }
    setTextureRect(Rect(Vec2::ZERO, texture->getContentSize()));
}

void Sprite::setTexture(const std::string& imageFile) {
    // The cache logs a missing or damaged file; the sprite then stays empty.
    setTexture(TextureCache::getInstance().addImage(imageFile));
}

void Sprite::setTextureRect(const Rect& rect) {
    setTextureRect(rect, false, rect.size);
}

void Sprite::setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize) {
    // The cached frame described the old rectangle; getSpriteFrame() builds a new one when asked.
    m_frame.reset();
    m_rect = rect;
    m_rectRotated = rotated;
    setContentSize(untrimmedSize);
    placeQuad();
}

void Sprite::placeQuad() {
    const Size& content = getContentSize();
    // The offset is measured from centre to centre. A 60x40 rectangle in 100x80 content with
    // offset (5, -2) starts at (5 + 20, -2 + 20) = (25, 18).
    m_offsetPosition = Vec2(m_frameOffset.x + (content.width - m_rect.size.width) * 0.5f,
                            m_frameOffset.y + (content.height - m_rect.size.height) * 0.5f);
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    if (frame == nullptr) {
        setTexture(static_cast<Texture2D*>(nullptr));
        return;
    }
    // The frame passed in may be the one m_frame holds; without this reference the reset in
    // setTextureRect() could free it before it is stored again.
    RefPtr<SpriteFrame> keep = frame;
    m_texture = frame->getTexture();
    m_frameOffset = frame->getOffset();
    setTextureRect(frame->getRect(), frame->isRotated(), frame->getOriginalSize());
    // Set after setTextureRect(), which clears m_frame.
    m_frame = keep;
}

void Sprite::setSpriteFrame(const std::string& frameName) {
    SpriteFrame* frame = SpriteFrameCache::getInstance().getSpriteFrameByName(frameName);
    if (frame == nullptr) logWarning("missing resource: %s", frameName.c_str());
    setSpriteFrame(frame);
}

SpriteFrame* Sprite::getSpriteFrame() const {
    // Made on first request and kept, so repeated calls return the same object until the picture
    // changes.
    if (!m_frame && m_texture) {
        m_frame = SpriteFrame::createWithTexture(m_texture.get(), m_rect, m_rectRotated, m_frameOffset,
                                                 getContentSize());
    }
    return m_frame.get();
}

bool Sprite::isFrameDisplayed(const SpriteFrame* frame) const {
    // Compared by value, so a different frame object for the same region also matches.
    return frame != nullptr && frame->getTexture() == m_texture.get() && frame->getRect() == m_rect &&
           frame->isRotated() == m_rectRotated && frame->getOffset() == m_frameOffset;
}

void Sprite::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    if (!m_texture || m_rect.size.width <= 0 || m_rect.size.height <= 0) return;
    // The quad in content space, mirrored about the content's centre lines when flipped.
    const Size& content = getContentSize();
    AffineTransform local = AffineTransform::translation(m_offsetPosition.x, m_offsetPosition.y);
    if (m_flippedX || m_flippedY) {
        const float sx = m_flippedX ? -1.f : 1.f;
        const float sy = m_flippedY ? -1.f : 1.f;
        // Scaling by -1 mirrors about the origin and the translation moves the result back into
        // the content. For 100-wide content, a quad spanning 25 to 85 goes to -85 to -25, then to
        // 15 to 75.
        local = local.concat(AffineTransform::scale(sx, sy))
                    .concat(AffineTransform::translation(m_flippedX ? content.width : 0.f,
                                                         m_flippedY ? content.height : 0.f));
    }
    const Color4B tint(getDisplayedColor(), getDisplayedOpacity());
    // The quad has the trimmed size, so the cut-away border stays empty while the content size
    // still counts it.
    renderer.drawTexture(*m_texture, m_rect, m_rectRotated, local.concat(nodeToWorld), m_rect.size, tint);
}

}  // namespace eng
