#include "engine/render/sdl/SdlRenderer.h"

#include "engine/base/Log.h"
#include "engine/render/FrameFit.h"
#include "engine/render/Texture2D.h"
#include "engine/render/sdl/QuadRaster.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <filesystem>
#include <string>

namespace eng::sdl {

struct SdlRenderer::Device {
    SDL_Renderer* renderer = nullptr;
    SDL_Surface* surface = nullptr;  // the offscreen target; null for a window
    SDL_Window* window = nullptr;
    SDL_Texture* frame = nullptr;  // a window's game frame, drawn into, then fitted to the window
    int frameWidth = 0;            // the phone screen the frame shows
    int frameHeight = 0;
    int targetWidth = 0;   // the frame texture: the screen at the size the window shows it,
    int targetHeight = 0;  // never larger than the screen itself
    Color4B bars = Color4B{0, 0, 0, 255};
    bool accelerated = false;
    bool framePresented = false;  // a window's frame holds a whole picture
    uint64_t id = 0;

    ~Device() {
        if (renderer != nullptr) SDL_DestroyRenderer(renderer);  // frees its textures too
        if (surface != nullptr) SDL_FreeSurface(surface);
    }
};

namespace {

uint64_t nextDeviceId() {
    static std::atomic<uint64_t> counter{0};
    return ++counter;
}

// A texture's copy on one SDL renderer. The renderer may go first (it frees its textures
// itself), so the copy only destroys its texture while the device is alive.
struct TextureCopy : Texture2D::DeviceCopy {
    std::weak_ptr<void> device;
    SDL_Texture* texture = nullptr;
    uint64_t revision = 0;

    ~TextureCopy() override {
        if (texture != nullptr && !device.expired()) SDL_DestroyTexture(texture);
    }
};

SDL_Texture* upload(SDL_Renderer* renderer, const Image& image) {
    const int w = image.getWidth();
    const int h = image.getHeight();
    SDL_Texture* texture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
    if (texture == nullptr) {
        logError("cannot create a %dx%d texture: %s", w, h, SDL_GetError());
        return nullptr;
    }
    // ARGB8888 is the software renderer's own format, which keeps its blits on the fast path.
    std::vector<uint8_t> converted(static_cast<size_t>(w) * h * 4);
    SDL_ConvertPixels(w, h, SDL_PIXELFORMAT_RGBA32, image.getPixels().data(), w * 4, SDL_PIXELFORMAT_ARGB8888,
                      converted.data(), w * 4);
    SDL_UpdateTexture(texture, nullptr, converted.data(), w * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
    return texture;
}

// The GL implementation behind an OpenGL renderer ("" for other kinds).
std::string glRenderer(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || info.name == nullptr ||
        std::string(info.name).rfind("opengl", 0) != 0)
        return {};
    using GetString = const unsigned char* (*)(unsigned int);
    constexpr unsigned int kGlRenderer = 0x1F01;
    const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = getString != nullptr ? getString(kGlRenderer) : nullptr;
    return name != nullptr ? reinterpret_cast<const char*>(name) : std::string();
}

bool gpuDeviceExists() {
#if defined(__linux__)
    std::error_code ec;
    for (std::filesystem::directory_iterator it("/dev/dri", ec), end; !ec && it != end; it.increment(ec)) {
        if (it->path().filename().string().rfind("renderD", 0) == 0) return true;
    }
    return std::filesystem::exists("/dev/nvidiactl", ec);
#else
    return true;
#endif
}

bool rasterisesInSoftware(const std::string& glRenderer) {
    for (const char* cpu : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"}) {
        if (glRenderer.find(cpu) != std::string::npos) return true;
    }
    return false;
}

SDL_Color toSdl(Color4B c) {
    return SDL_Color{c.r, c.g, c.b, c.a};
}

// A texel of a picture held at half detail may cover a little more than a screen pixel (a
// frame popping up past its size) before the picture is asked back at full detail.
constexpr float kMostPixelsPerReducedTexel = 1.25f;

// Rotations leave corners a hair off whole pixels (cos 90° is not quite 0 in float), which is
// enough for the rasteriser to take in a stray column; a 1/256-pixel grid removes that noise.
float snap(float v) {
    return std::round(v * 256.f) / 256.f;
}

// Draws a texture region whose quad is upright on screen as a copy, mirrored and turned by
// quarter turns as the mapping needs. False when the mapping is not one of those.
bool copyRegion(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect& region,
                const SDL_FPoint pixel[4], const SDL_FPoint uv[4]) {
    // Screen step per texel along the texture's x (s) and y (t): the quad's edges over their
    // texture spans.
    const float du1x = uv[1].x - uv[0].x, du1y = uv[1].y - uv[0].y;
    const float du3x = uv[3].x - uv[0].x, du3y = uv[3].y - uv[0].y;
    const float det = du1x * du3y - du3x * du1y;
    if (det == 0.f) return false;
    const float ex = pixel[1].x - pixel[0].x, ey = pixel[1].y - pixel[0].y;
    const float fx = pixel[3].x - pixel[0].x, fy = pixel[3].y - pixel[0].y;
    const SDL_FPoint s{(ex * du3y - fx * du1y) / det, (ey * du3y - fy * du1y) / det};
    const SDL_FPoint t{(fx * du1x - ex * du3x) / det, (fy * du1x - ey * du3x) / det};

    // Which quarter turn (clockwise on screen) and mirror SDL must apply to the region.
    auto sign = [](float v) { return v > 0.f ? 1 : (v < 0.f ? -1 : 0); };
    const int sx = sign(s.x), sy = sign(s.y), tx = sign(t.x), ty = sign(t.y);
    static const int turns[4][4] = {{1, 0, 0, 1}, {0, 1, -1, 0}, {-1, 0, 0, -1}, {0, -1, 1, 0}};  // s, t axes
    for (int flip = 0; flip < 2; ++flip) {
        for (int q = 0; q < 4; ++q) {
            const int* r = turns[q];
            const int baseS = flip != 0 ? -1 : 1;
            if (r[0] * baseS != sx || r[1] * baseS != sy || r[2] != tx || r[3] != ty) continue;
            const float w = std::hypot(s.x, s.y) * region.w;
            const float h = std::hypot(t.x, t.y) * region.h;
            // The unturned rectangle starts at the footprint's top-left corner; the pivot is
            // chosen so that the turned one covers the footprint exactly, whatever the parity
            // of its sides.
            const float left = std::min(std::min(pixel[0].x, pixel[1].x), std::min(pixel[2].x, pixel[3].x));
            const float top = std::min(std::min(pixel[0].y, pixel[1].y), std::min(pixel[2].y, pixel[3].y));
            const SDL_FRect dst{left, top, w, h};
            if (q == 0 && flip == 0) return SDL_RenderCopyF(renderer, texture, &region, &dst) == 0;
            const SDL_FPoint pivot = q == 1   ? SDL_FPoint{h * 0.5f, h * 0.5f}
                                     : q == 3 ? SDL_FPoint{w * 0.5f, w * 0.5f}
                                              : SDL_FPoint{w * 0.5f, h * 0.5f};
            return SDL_RenderCopyExF(renderer, texture, &region, &dst, q * 90.0, &pivot,
                                     flip != 0 ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE) == 0;
        }
    }
    return false;
}

}  // namespace

SdlRenderer::SdlRenderer(std::shared_ptr<Device> device) : m_device(std::move(device)) {}

SdlRenderer::~SdlRenderer() = default;

std::unique_ptr<SdlRenderer> SdlRenderer::createOffscreen(int pixelWidth, int pixelHeight) {
    if (pixelWidth <= 0 || pixelHeight <= 0) {
        logError("offscreen target needs a positive size, got %dx%d", pixelWidth, pixelHeight);
        return nullptr;
    }
    auto device = std::make_shared<Device>();
    device->surface =
        SDL_CreateRGBSurfaceWithFormat(0, pixelWidth, pixelHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    if (device->surface == nullptr) {
        logError("cannot create a %dx%d offscreen surface: %s", pixelWidth, pixelHeight, SDL_GetError());
        return nullptr;
    }
    device->renderer = SDL_CreateSoftwareRenderer(device->surface);
    if (device->renderer == nullptr) {
        logError("cannot create the software renderer: %s", SDL_GetError());
        return nullptr;
    }
    device->id = nextDeviceId();
    SDL_SetRenderDrawBlendMode(device->renderer, SDL_BLENDMODE_BLEND);
    return std::unique_ptr<SdlRenderer>(new SdlRenderer(std::move(device)));
}

std::unique_ptr<SdlRenderer> SdlRenderer::createForWindow(SDL_Window* window, int frameWidth, int frameHeight,
                                                          bool allowAccelerated) {
    if (window == nullptr) return nullptr;
    if (frameWidth <= 0 || frameHeight <= 0) {
        logError("a window's frame needs a positive size, got %dx%d", frameWidth, frameHeight);
        return nullptr;
    }
    auto device = std::make_shared<Device>();
    device->window = window;
    // The software renderer's picture goes to the window as it is, not through a GL texture
    // that a GPU-less GL would draw in software a second time.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // A driver the user named (SDL_RENDER_DRIVER) is what SDL creates whatever we ask: it
    // stands, and the guesses below are not made.
    const char* named = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    const bool driverNamed = named != nullptr && *named != '\0';
    if (allowAccelerated && !driverNamed && !gpuDeviceExists()) {
        // Any GL here would rasterise on the CPU, and loading it alone costs tens of megabytes.
        logInfo("no GPU device; drawing in software");
        allowAccelerated = false;
    }
    if (allowAccelerated && !driverNamed) {
        device->renderer =
            SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        if (device->renderer == nullptr) {
            logInfo("no accelerated renderer (%s); drawing in software", SDL_GetError());
        } else if (const std::string gl = glRenderer(device->renderer); rasterisesInSoftware(gl)) {
            // Such a GL only adds its threads and memory to what our software path does alone.
            logInfo("the GL renderer is %s, without a GPU; drawing in software", gl.c_str());
            SDL_DestroyRenderer(device->renderer);
            device->renderer = nullptr;
        }
    }
    if (device->renderer == nullptr) {
        device->renderer =
            SDL_CreateRenderer(window, -1, driverNamed ? SDL_RENDERER_PRESENTVSYNC : SDL_RENDERER_SOFTWARE);
    }
    if (device->renderer == nullptr) {
        logError("cannot create a renderer for the window: %s", SDL_GetError());
        return nullptr;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(device->renderer, &info);
    device->accelerated = (info.flags & SDL_RENDERER_ACCELERATED) != 0;
    logInfo("window renderer: %s", info.name != nullptr ? info.name : "?");
    device->frameWidth = frameWidth;
    device->frameHeight = frameHeight;
    device->id = nextDeviceId();
    SDL_SetRenderDrawBlendMode(device->renderer, SDL_BLENDMODE_BLEND);
    auto created = std::unique_ptr<SdlRenderer>(new SdlRenderer(std::move(device)));
    if (!created->fitTargetToWindow()) return nullptr;
    return created;
}

bool SdlRenderer::fitTargetToWindow() {
    Device& device = *m_device;
    SDL_SetRenderTarget(device.renderer, nullptr);
    int w = 0;
    int h = 0;
    SDL_GetRendererOutputSize(device.renderer, &w, &h);
    // Drawn at the size it is shown: a screen shown smaller than it is costs only the
    // pixels the window has. A larger window scales the whole screen up, as before.
    const Size screen(static_cast<float>(device.frameWidth), static_cast<float>(device.frameHeight));
    const Rect area = FrameFit(screen, Size(static_cast<float>(w), static_cast<float>(h))).getArea();
    int targetW = device.frameWidth;
    int targetH = device.frameHeight;
    if (area.size.width > 0 && area.size.width < screen.width) {
        targetW = static_cast<int>(area.size.width);
        targetH = static_cast<int>(area.size.height);
    }
    if (device.frame == nullptr || targetW != device.targetWidth || targetH != device.targetHeight) {
        SDL_Texture* fresh = SDL_CreateTexture(device.renderer, SDL_PIXELFORMAT_ARGB8888,
                                               SDL_TEXTUREACCESS_TARGET, targetW, targetH);
        if (fresh == nullptr) {
            logError("cannot create the %dx%d frame for the window: %s", targetW, targetH, SDL_GetError());
            if (device.frame == nullptr) return false;
        } else {
            if (device.frame != nullptr) SDL_DestroyTexture(device.frame);
            device.frame = fresh;
            m_targetRenewed = true;
            device.targetWidth = targetW;
            device.targetHeight = targetH;
            SDL_SetTextureBlendMode(device.frame, SDL_BLENDMODE_NONE);
        }
    }
    SDL_SetRenderTarget(device.renderer, device.frame);
    return true;
}

bool SdlRenderer::isAccelerated() const {
    return m_device->accelerated;
}

TextureDetail SdlRenderer::getTextureDetail() const {
    const Device& device = *m_device;
    const bool half = device.frame != nullptr && device.targetWidth * 2 <= device.frameWidth &&
                      device.targetHeight * 2 <= device.frameHeight;
    return half ? TextureDetail::Half : TextureDetail::Full;
}

Size SdlRenderer::getPixelSize() const {
    if (m_device->frame != nullptr)
        return Size{static_cast<float>(m_device->targetWidth), static_cast<float>(m_device->targetHeight)};
    int w = 0;
    int h = 0;
    SDL_GetRendererOutputSize(m_device->renderer, &w, &h);
    return Size{static_cast<float>(w), static_cast<float>(h)};
}

bool SdlRenderer::Command::operator==(const Command& o) const {
    return kind == o.kind && texture == o.texture && revision == o.revision && rect == o.rect &&
           rotated == o.rotated && transform == o.transform && size == o.size && color == o.color;
}

void SdlRenderer::beginFrame(Color4B clear) {
    if (m_device->window != nullptr) {
        // Recorded, and drawn at the frame's end unless it is the frame shown.
        fitTargetToWindow();
        updateScale();
        m_clear = clear;
        m_recorded.clear();
        return;
    }
    updateScale();
    clearTarget(clear);
}

void SdlRenderer::clearTarget(Color4B clear) {
    m_clips.clear();
    m_clipEmpty = false;
    SDL_RenderSetClipRect(m_device->renderer, nullptr);
    SDL_SetRenderDrawColor(m_device->renderer, clear.r, clear.g, clear.b, clear.a);
    SDL_RenderClear(m_device->renderer);
}

void SdlRenderer::endFrame() {
    if (m_device->window == nullptr) {
        SDL_RenderFlush(m_device->renderer);
        return;
    }
    if (m_device->framePresented && !m_targetRenewed && m_clear == m_shownClear && m_recorded == m_shown) {
        m_recorded.clear();  // the window shows this very frame already
        return;
    }
    m_device->bars = m_clear;
    clearTarget(m_clear);
    for (const Command& c : m_recorded) {
        switch (c.kind) {
            case Command::Kind::Texture:
                issueTexture(*c.texture, c.rect, c.rotated, c.transform, c.size, c.color);
                break;
            case Command::Kind::Solid:
                issueSolidRect(c.transform, c.rect, c.color);
                break;
            case Command::Kind::PushClip:
                issuePushClip(c.rect);
                break;
            case Command::Kind::PopClip:
                issuePopClip();
                break;
        }
    }
    m_shown.swap(m_recorded);
    m_recorded.clear();
    m_shownClear = m_clear;
    m_targetRenewed = false;
    composeWindow();
    SDL_RenderPresent(m_device->renderer);
    m_device->framePresented = true;
    ++m_presentedFrames;
}

void SdlRenderer::presentLastFrame() {
    if (m_device->window == nullptr || !m_device->framePresented) return;
    composeWindow();
    SDL_RenderPresent(m_device->renderer);
}

void SdlRenderer::composeWindow() {
    SDL_Renderer* renderer = m_device->renderer;
    SDL_SetRenderTarget(renderer, nullptr);
    int w = 0;
    int h = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    const FrameFit fit(
        Size(static_cast<float>(m_device->frameWidth), static_cast<float>(m_device->frameHeight)),
        Size(static_cast<float>(w), static_cast<float>(h)));
    const Rect& area = fit.getArea();
    const SDL_Rect dst{static_cast<int>(area.origin.x), static_cast<int>(area.origin.y),
                       static_cast<int>(area.size.width), static_cast<int>(area.size.height)};
    SDL_RenderSetClipRect(renderer, nullptr);
    SDL_SetRenderDrawColor(renderer, m_device->bars.r, m_device->bars.g, m_device->bars.b, 255);
    SDL_RenderClear(renderer);
    SDL_SetTextureScaleMode(m_device->frame, fit.isSmooth() ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    SDL_RenderCopy(renderer, m_device->frame, nullptr, &dst);
}

void SdlRenderer::drawTexture(const Texture2D& texture, const Rect& sourcePixels, bool rotated,
                              const AffineTransform& quadToWorld, const Size& quadSize, Color4B tint) {
    if (m_device->window == nullptr) {
        issueTexture(texture, sourcePixels, rotated, quadToWorld, quadSize, tint);
        return;
    }
    if (tint.a == 0 || quadSize.width == 0 || quadSize.height == 0) return;
    Command c;
    c.kind = Command::Kind::Texture;
    c.texture = const_cast<Texture2D*>(&texture);  // held only, never changed
    c.revision = texture.getRevision();
    c.rect = sourcePixels;
    c.rotated = rotated;
    c.transform = quadToWorld;
    c.size = quadSize;
    c.color = tint;
    m_recorded.push_back(std::move(c));
}

void SdlRenderer::drawSolidRect(const AffineTransform& nodeToWorld, const Rect& rect, Color4B color) {
    if (m_device->window == nullptr) {
        issueSolidRect(nodeToWorld, rect, color);
        return;
    }
    Command c;
    c.kind = Command::Kind::Solid;
    c.transform = nodeToWorld;
    c.rect = rect;
    c.color = color;
    m_recorded.push_back(std::move(c));
}

void SdlRenderer::pushClip(const Rect& worldRect) {
    if (m_device->window == nullptr) {
        issuePushClip(worldRect);
        return;
    }
    Command c;
    c.kind = Command::Kind::PushClip;
    c.rect = worldRect;
    m_recorded.push_back(std::move(c));
}

void SdlRenderer::popClip() {
    if (m_device->window == nullptr) {
        issuePopClip();
        return;
    }
    Command c;
    c.kind = Command::Kind::PopClip;
    m_recorded.push_back(std::move(c));
}

void SdlRenderer::issueTexture(const Texture2D& texture, const Rect& sourcePixels, bool rotated,
                               const AffineTransform& quadToWorld, const Size& quadSize, Color4B tint) {
    if (m_clipEmpty || tint.a == 0 || quadSize.width == 0 || quadSize.height == 0) return;
    auto* copy = static_cast<TextureCopy*>(texture.findDeviceCopy(m_device->id));
    if (copy == nullptr || copy->revision != texture.getRevision()) {
        auto fresh = std::make_unique<TextureCopy>();
        fresh->device = m_device;
        fresh->texture = upload(m_device->renderer, texture.getImage());
        fresh->revision = texture.getRevision();
        copy = fresh.get();
        texture.setDeviceCopy(m_device->id, std::move(fresh));
    }
    if (copy->texture == nullptr) return;

    // The region as it lies in the texture (a rotated frame lies on its side there), in texels.
    const Rect stored = texture.texelsOf(
        Rect(sourcePixels.origin,
             rotated ? Size(sourcePixels.size.height, sourcePixels.size.width) : sourcePixels.size));
    const float tw = static_cast<float>(texture.getImage().getWidth());
    const float th = static_cast<float>(texture.getImage().getHeight());
    const float sx = stored.origin.x;
    const float sy = stored.origin.y;
    const float sw = rotated ? stored.size.height : stored.size.width;
    const float sh = rotated ? stored.size.width : stored.size.height;
    // Texture coordinates of the quad's corners: bottom-left, bottom-right, top-right, top-left.
    SDL_FPoint uv[4];
    if (rotated) {
        uv[0] = {sx, sy};
        uv[1] = {sx, sy + sw};
        uv[2] = {sx + sh, sy + sw};
        uv[3] = {sx + sh, sy};
    } else {
        uv[0] = {sx, sy + sh};
        uv[1] = {sx + sw, sy + sh};
        uv[2] = {sx + sw, sy};
        uv[3] = {sx, sy};
    }
    const float scale = getScale();
    const float height = getPixelSize().height;
    SDL_SetTextureColorMod(copy->texture, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(copy->texture, tint.a);
    // A frame with no transparent texel is copied unblended, whatever its sheet holds around it.
    const bool opaque = tint.a == 255 && texture.isOpaque(stored);
    SDL_SetTextureBlendMode(copy->texture, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);

    const AffineTransform& m = quadToWorld;
    const Vec2 corners[4] = {
        {0, 0}, {quadSize.width, 0}, {quadSize.width, quadSize.height}, {0, quadSize.height}};
    SDL_FPoint pixel[4];
    for (int i = 0; i < 4; ++i) {
        const Vec2 world = m.applyToPoint(corners[i]);
        pixel[i] = SDL_FPoint{snap(world.x * scale), snap(height - world.y * scale)};
    }
    if (texture.getTexelStep() > 1 && sw > 0 && sh > 0) {
        // Enlarged on screen, half detail would show: the picture wants all of it back.
        const float across = std::hypot(pixel[1].x - pixel[0].x, pixel[1].y - pixel[0].y) / sw;
        const float down = std::hypot(pixel[3].x - pixel[0].x, pixel[3].y - pixel[0].y) / sh;
        if (std::max(across, down) > kMostPixelsPerReducedTexel)
            TextureCache::getInstance().requestFullDetail(texture);
    }
    const SDL_Rect region{static_cast<int>(stored.origin.x), static_cast<int>(stored.origin.y),
                          static_cast<int>(stored.size.width), static_cast<int>(stored.size.height)};
    const SDL_FPoint ex{pixel[1].x - pixel[0].x, pixel[1].y - pixel[0].y};  // the quad's x edge on screen
    const SDL_FPoint ey{pixel[3].x - pixel[0].x, pixel[3].y - pixel[0].y};  // its y edge
    if ((ex.y == 0.f && ey.x == 0.f) || (ex.x == 0.f && ey.y == 0.f)) {
        // Upright on screen (any flip, quarter turns, rotated atlas frames): a copy, which the
        // software renderer does much faster than triangles and texel-exact.
        if (copyRegion(m_device->renderer, copy->texture, region, pixel, uv)) return;
    }

    if (m_device->surface != nullptr) {
        // Offscreen, we own the pixels: our own scanline fill is several times faster than SDL's
        // software triangles and reads texels at pixel centres. Whatever SDL has queued lands first.
        SDL_RenderFlush(m_device->renderer);
        PixelBox box{0, 0, m_device->surface->w, m_device->surface->h};
        if (!m_clips.empty()) {
            const PixelRect& c = m_clips.back();
            box = PixelBox{std::max(0, c.x), std::max(0, c.y), std::min(box.x1, c.x + c.w),
                           std::min(box.y1, c.y + c.h)};
        }
        rasterQuad(m_device->surface, box, texture.getImage(), region, pixel, uv, tint);
        return;
    }

    // Anything else as two triangles, one call each: SDL's software renderer turns a pair that
    // forms an upright rectangle into a plain copy, ignoring a turned texture mapping.
    // Here the tint rides on the vertices; SDL leaves the texture's own modulation out of
    // geometry in some backends and applies it in others, so that is neutral.
    SDL_SetTextureColorMod(copy->texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(copy->texture, 255);
    const SDL_Color color = toSdl(tint);
    SDL_Vertex quad[4];
    for (int i = 0; i < 4; ++i) {
        quad[i].position = pixel[i];
        quad[i].color = color;
        quad[i].tex_coord = SDL_FPoint{uv[i].x / tw, uv[i].y / th};
    }
    const SDL_Vertex first[3] = {quad[0], quad[1], quad[2]};
    const SDL_Vertex second[3] = {quad[0], quad[2], quad[3]};
    SDL_RenderGeometry(m_device->renderer, copy->texture, first, 3, nullptr, 0);
    SDL_RenderGeometry(m_device->renderer, copy->texture, second, 3, nullptr, 0);
}

void SdlRenderer::issueSolidRect(const AffineTransform& nodeToWorld, const Rect& rect, Color4B color) {
    if (m_clipEmpty || color.a == 0 || rect.size.width == 0 || rect.size.height == 0) return;
    const Vec2 corners[4] = {{rect.getMinX(), rect.getMinY()},
                             {rect.getMaxX(), rect.getMinY()},
                             {rect.getMaxX(), rect.getMaxY()},
                             {rect.getMinX(), rect.getMaxY()}};
    const float scale = getScale();
    const float height = getPixelSize().height;
    SDL_Vertex vertices[4];
    for (int i = 0; i < 4; ++i) {
        const Vec2 world = nodeToWorld.applyToPoint(corners[i]);
        vertices[i].position = SDL_FPoint{snap(world.x * scale), snap(height - world.y * scale)};
        vertices[i].color = toSdl(color);
        vertices[i].tex_coord = SDL_FPoint{0, 0};
    }
    static const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(m_device->renderer, nullptr, vertices, 4, indices, 6);
}

void SdlRenderer::issuePushClip(const Rect& worldRect) {
    const float scale = getScale();
    const float height = getPixelSize().height;
    const int left = static_cast<int>(std::lround(worldRect.getMinX() * scale));
    const int right = static_cast<int>(std::lround(worldRect.getMaxX() * scale));
    const int top = static_cast<int>(std::lround(height - worldRect.getMaxY() * scale));
    const int bottom = static_cast<int>(std::lround(height - worldRect.getMinY() * scale));
    PixelRect clip{left, top, std::max(0, right - left), std::max(0, bottom - top)};
    if (!m_clips.empty()) {
        const PixelRect& outer = m_clips.back();
        const int x0 = std::max(clip.x, outer.x);
        const int y0 = std::max(clip.y, outer.y);
        const int x1 = std::min(clip.x + clip.w, outer.x + outer.w);
        const int y1 = std::min(clip.y + clip.h, outer.y + outer.h);
        clip = PixelRect{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    }
    m_clips.push_back(clip);
    applyClip();
}

void SdlRenderer::issuePopClip() {
    if (m_clips.empty()) {
        logWarning("popClip without a matching pushClip");
        return;
    }
    m_clips.pop_back();
    applyClip();
}

void SdlRenderer::applyClip() {
    if (m_clips.empty()) {
        m_clipEmpty = false;
        SDL_RenderSetClipRect(m_device->renderer, nullptr);
        return;
    }
    const PixelRect& clip = m_clips.back();
    // SDL takes an empty rectangle as "no clipping", so an empty clip skips drawing instead.
    m_clipEmpty = clip.w <= 0 || clip.h <= 0;
    if (m_clipEmpty) return;
    const SDL_Rect rect{clip.x, clip.y, clip.w, clip.h};
    SDL_RenderSetClipRect(m_device->renderer, &rect);
}

Image SdlRenderer::readPixels() {
    const Size size = getPixelSize();
    if (m_device->frame == nullptr)
        return readTarget(static_cast<int>(size.width), static_cast<int>(size.height));
    SDL_Texture* target = SDL_GetRenderTarget(m_device->renderer);
    SDL_SetRenderTarget(m_device->renderer, m_device->frame);
    Image image = readTarget(m_device->targetWidth, m_device->targetHeight);
    SDL_SetRenderTarget(m_device->renderer, target);
    return image;
}

Image SdlRenderer::readWindowPixels() {
    if (m_device->frame == nullptr) return Image{};
    composeWindow();
    int w = 0;
    int h = 0;
    SDL_GetRendererOutputSize(m_device->renderer, &w, &h);
    return readTarget(w, h);
}

Image SdlRenderer::readTarget(int w, int h) {
    if (w <= 0 || h <= 0) return Image{};
    std::vector<uint8_t> pixels(static_cast<size_t>(w) * h * 4);
    SDL_RenderSetClipRect(m_device->renderer, nullptr);
    const int rc =
        SDL_RenderReadPixels(m_device->renderer, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), w * 4);
    applyClip();
    if (rc != 0) {
        logError("cannot read the renderer's pixels: %s", SDL_GetError());
        return Image{};
    }
    return Image(w, h, std::move(pixels));
}

}  // namespace eng::sdl
