#pragma once

#include "engine/base/RefPtr.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Node.h"

#include <string>

namespace eng {

// A node showing a picture: a texture rectangle, or a sprite frame (rotated and trimmed frames
// look exactly like the untrimmed picture: the content size is the untrimmed size and the
// trimmed rectangle sits at the frame's offset). A missing picture or frame logs
// "missing resource: <name>" and leaves an empty sprite that draws nothing.
class Sprite : public Node {
public:
    static Sprite* create();
    static Sprite* create(const std::string& imageFile);
    static Sprite* create(const std::string& imageFile, const Rect& rect);
    static Sprite* createWithTexture(Texture2D* texture);
    static Sprite* createWithTexture(Texture2D* texture, const Rect& rect, bool rotated = false);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    static Sprite* createWithSpriteFrameName(const std::string& frameName);

    bool init() override;

    // The whole texture; null leaves the sprite empty.
    void setTexture(Texture2D* texture);
    void setTexture(const std::string& imageFile);
    [[nodiscard]] Texture2D* getTexture() const { return m_texture.get(); }

    // In the texture's pixels; the content size becomes the rectangle's size.
    void setTextureRect(const Rect& rect);
    void setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize);
    [[nodiscard]] const Rect& getTextureRect() const { return m_rect; }
    [[nodiscard]] bool isTextureRectRotated() const { return m_rectRotated; }

    void setSpriteFrame(SpriteFrame* frame);
    void setSpriteFrame(const std::string& frameName);
    // The frame shown: the one set, or one describing the current texture rectangle.
    [[nodiscard]] SpriteFrame* getSpriteFrame() const;
    [[nodiscard]] bool isFrameDisplayed(const SpriteFrame* frame) const;

    void setFlippedX(bool flipped) override { m_flippedX = flipped; }
    void setFlippedY(bool flipped) override { m_flippedY = flipped; }
    [[nodiscard]] bool isFlippedX() const { return m_flippedX; }
    [[nodiscard]] bool isFlippedY() const { return m_flippedY; }

    // Bottom-left of the drawn (trimmed) rectangle inside the content, before flipping.
    [[nodiscard]] const Vec2& getOffsetPosition() const { return m_offsetPosition; }

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

protected:
    friend class Factory;
    Sprite() = default;
    bool initWithTexture(Texture2D* texture, const Rect& rect, bool rotated);

private:
    void placeQuad();

    RefPtr<Texture2D> m_texture;
    mutable RefPtr<SpriteFrame> m_frame;
    Rect m_rect;
    bool m_rectRotated = false;
    Vec2 m_frameOffset;
    Vec2 m_offsetPosition;
    bool m_flippedX = false;
    bool m_flippedY = false;
};

}  // namespace eng
