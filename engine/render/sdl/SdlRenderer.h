#pragma once

#include "engine/render/Renderer.h"

#include <memory>
#include <vector>

struct SDL_Window;

namespace eng::sdl {

// The renderer on SDL2's 2D API: a software renderer on an offscreen surface, or a window's
// renderer (accelerated where the system has one). Sprites go through SDL_RenderGeometry, which
// takes any affine transform, rotated atlas regions and the tint in one call.
class SdlRenderer : public Renderer {
public:
    static std::unique_ptr<SdlRenderer> createOffscreen(int pixelWidth, int pixelHeight);
    // Tries an accelerated renderer first when allowed, then the software one; null when both fail.
    static std::unique_ptr<SdlRenderer> createForWindow(SDL_Window* window, bool allowAccelerated = true);
    ~SdlRenderer() override;

    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    void beginFrame(Color4B clear) override;
    using Renderer::beginFrame;
    void endFrame() override;
    void drawTexture(const Texture2D& texture, const Rect& sourcePixels, bool rotated,
                     const AffineTransform& quadToWorld, const Size& quadSize, Color4B tint) override;
    void drawSolidRect(const AffineTransform& nodeToWorld, const Rect& rect, Color4B color) override;
    void pushClip(const Rect& worldRect) override;
    void popClip() override;
    [[nodiscard]] Image readPixels() override;
    [[nodiscard]] Size getPixelSize() const override;

    [[nodiscard]] bool isAccelerated() const;

private:
    struct Device;
    struct PixelRect {
        int x, y, w, h;
    };

    explicit SdlRenderer(std::shared_ptr<Device> device);
    void applyClip();

    std::shared_ptr<Device> m_device;
    std::vector<PixelRect> m_clips;
    bool m_clipEmpty = false;
};

}  // namespace eng::sdl
