#pragma once

#include "engine/base/Types.h"
#include "engine/render/Image.h"

#include <memory>
#include <string>

namespace eng {

class Texture2D;

// Where the scene graph draws. Everything it takes is in design units (origin bottom-left, y up);
// the renderer maps them onto its pixels with the fixed-width policy: the design width spans the
// target's width and the height follows the target's aspect.
class Renderer {
public:
    virtual ~Renderer() = default;

    // An offscreen software target of that many pixels: headless runs, tests, render textures.
    // Null when it cannot be made.
    static std::unique_ptr<Renderer> createOffscreen(int pixelWidth, int pixelHeight);

    // Design units across the target's width. Zero (the default) follows the director's visible
    // width each frame, and one unit a pixel while the director has none.
    void setDesignWidth(float width) { m_designWidth = width; }
    [[nodiscard]] float getDesignWidth() const { return m_designWidth; }
    // Pixels per design unit in the current frame.
    [[nodiscard]] float getScale() const { return m_scale; }

    virtual void beginFrame(Color4B clear = Color4B{0, 0, 0, 255}) = 0;
    virtual void endFrame() = 0;

    // Draws the texture's `sourcePixels` (top-left origin, in the texture's pixels) onto the quad
    // (0, 0)–(quadSize) mapped to the world by `quadToWorld`; the source's top edge lands on the
    // quad's top edge. `rotated`: the region is stored turned 90° clockwise in the texture, so
    // it covers sourcePixels' height in width and its width in height. `tint` multiplies colour
    // and alpha.
    virtual void drawTexture(const Texture2D& texture, const Rect& sourcePixels, bool rotated,
                             const AffineTransform& quadToWorld, const Size& quadSize, Color4B tint) = 0;
    // `rect` in the node's space, filled with `color` (alpha-blended).
    virtual void drawSolidRect(const AffineTransform& nodeToWorld, const Rect& rect, Color4B color) = 0;

    // Axis-aligned clipping in world space; nested clips intersect.
    virtual void pushClip(const Rect& worldRect) = 0;
    virtual void popClip() = 0;

    // The pixels drawn so far (RGBA, rows top to bottom).
    [[nodiscard]] virtual Image readPixels() = 0;
    bool saveToPng(const std::string& fullPath);

    [[nodiscard]] virtual Size getPixelSize() const = 0;

protected:
    // Fixes the scale for a frame from the design width and the pixel width.
    void updateScale();

private:
    float m_designWidth = 0;
    float m_scale = 1;
};

}  // namespace eng
