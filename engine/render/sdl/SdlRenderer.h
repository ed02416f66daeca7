#pragma once

#include "engine/base/RefPtr.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"

#include <cstdint>
#include <memory>
#include <vector>

struct SDL_Window;

namespace eng::sdl {

// The renderer on SDL2's 2D API: a software renderer on an offscreen surface, or a window's
// renderer (accelerated where the system has one). Sprites go through SDL_RenderGeometry, which
// takes any affine transform, rotated atlas regions and the tint in one call.
//
// Texels are always sampled nearest, on every backend: filtering a sheet's frame would blend
// in the neighbouring texels of the sheet at the frame's edges, and two frames laid edge to
// edge (a background in halves) would show a seam. A window's frame is drawn into a target
// of the phone screen's size, or of the smaller size the window shows it at, and only that
// whole picture is filtered, once, as it is scaled into the window with bars in the clear colour.
class SdlRenderer : public Renderer {
public:
    static std::unique_ptr<SdlRenderer> createOffscreen(int pixelWidth, int pixelHeight);
    // The frame shows a `frameWidth` x `frameHeight` screen, fitted into the window (FrameFit)
    // at every present; it is drawn at the fitted size when that is smaller. Tries an accelerated renderer
    // first when allowed, then the software one; null when both fail.
    static std::unique_ptr<SdlRenderer> createForWindow(SDL_Window* window, int frameWidth, int frameHeight,
                                                        bool allowAccelerated = true);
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
    // The frame alone, without the bars (a window's screenshot).
    [[nodiscard]] Image readPixels() override;
    // The frame's size; for a window, not the window's (and at most the screen's).
    [[nodiscard]] Size getPixelSize() const override;

    [[nodiscard]] bool isAccelerated() const;
    // The detail pictures need for the frame as the window shows it: half while it is drawn at
    // half the screen's size or less (the other texels would never be seen), else full.
    [[nodiscard]] TextureDetail getTextureDetail() const;
    // A window's picture as the last frame presents it, bars included, read back from the
    // window's renderer. Empty offscreen.
    [[nodiscard]] Image readWindowPixels();
    // Presents the last frame again, fitted to the window as it is now (after an expose or a
    // resize while nothing new is drawn). Nothing offscreen or before the first frame.
    void presentLastFrame();
    // The frames a window has drawn and presented; a frame drawn exactly as the last one is not
    // (the window still shows it).
    [[nodiscard]] uint64_t getPresentedFrames() const { return m_presentedFrames; }

private:
    struct Device;
    struct PixelRect {
        int x, y, w, h;
    };
    // One drawing call of a window's frame, kept until the frame ends.
    struct Command {
        enum class Kind { Texture, Solid, PushClip, PopClip } kind = Kind::Texture;
        RefPtr<Texture2D> texture;  // held, so that an equal address is the same picture
        uint64_t revision = 0;
        Rect rect;  // the source pixels, the solid rectangle or the clip
        bool rotated = false;
        AffineTransform transform;
        Size size;
        Color4B color;
        bool operator==(const Command& o) const;
    };

    explicit SdlRenderer(std::shared_ptr<Device> device);
    void applyClip();
    // Sizes a window's frame texture for the window as it is now and makes it the target.
    bool fitTargetToWindow();
    // Draws the frame into the window, letterboxed; the window stays the target.
    void composeWindow();
    [[nodiscard]] Image readTarget(int width, int height);
    void clearTarget(Color4B clear);
    void issueTexture(const Texture2D& texture, const Rect& sourcePixels, bool rotated,
                      const AffineTransform& quadToWorld, const Size& quadSize, Color4B tint);
    void issueSolidRect(const AffineTransform& nodeToWorld, const Rect& rect, Color4B color);
    void issuePushClip(const Rect& worldRect);
    void issuePopClip();

    std::shared_ptr<Device> m_device;
    std::vector<PixelRect> m_clips;
    bool m_clipEmpty = false;
    // A window's frame is drawn once it is known to differ from the one shown: rasterising and
    // presenting an unchanged title costs a software GL most of a core.
    std::vector<Command> m_recorded;
    std::vector<Command> m_shown;
    Color4B m_clear;
    Color4B m_shownClear;
    bool m_targetRenewed = true;
    uint64_t m_presentedFrames = 0;
};

}  // namespace eng::sdl
