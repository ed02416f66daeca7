#pragma once

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Types.h"
#include "engine/render/Texture2D.h"

#include <string>

namespace eng {

// A picture inside a texture. `rect` is in the texture's pixels with its top-left origin;
// `rotated`: stored turned 90° clockwise (the region covers rect's height in width);
// `offset`: where the trimmed rectangle's centre sits from the untrimmed picture's centre
// (y up); `originalSize`: the untrimmed picture's size.
class SpriteFrame : public Ref {
public:
    // Autoreleased; null without a texture.
    static SpriteFrame* createWithTexture(Texture2D* texture, const Rect& rect);
    static SpriteFrame* createWithTexture(Texture2D* texture, const Rect& rect, bool rotated,
                                          const Vec2& offset, const Size& originalSize);
    // Loads the image through the texture cache; null when it is missing.
    static SpriteFrame* create(const std::string& imageFile, const Rect& rect);

    [[nodiscard]] Texture2D* getTexture() const { return m_texture.get(); }
    void setTexture(Texture2D* texture) { m_texture = texture; }
    [[nodiscard]] const Rect& getRect() const { return m_rect; }
    void setRect(const Rect& rect) { m_rect = rect; }
    [[nodiscard]] bool isRotated() const { return m_rotated; }
    void setRotated(bool rotated) { m_rotated = rotated; }
    [[nodiscard]] const Vec2& getOffset() const { return m_offset; }
    void setOffset(const Vec2& offset) { m_offset = offset; }
    [[nodiscard]] const Size& getOriginalSize() const { return m_originalSize; }
    void setOriginalSize(const Size& size) { m_originalSize = size; }

    [[nodiscard]] SpriteFrame* clone() const;

private:
    friend class Factory;
    SpriteFrame() = default;

    RefPtr<Texture2D> m_texture;
    Rect m_rect;
    bool m_rotated = false;
    Vec2 m_offset;
    Size m_originalSize;
};

}  // namespace eng
