/*
 * Draws nodes into an offscreen renderer and shows the result through a child sprite. A pass runs
 * from begin() or beginWithClear() through visitNode() to end(), which copies the renderer's
 * pixels into m_texture; until then the sprite, newImage() and saveToFile() still use the earlier
 * picture. m_drawing marks an open pass, and visitNode() and end() do nothing but warn without
 * one.
 */
#include "engine/render/RenderTexture.h"

#include "engine/base/Log.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/fs/FileUtils.h"
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

uint8_t channel(float value) {
    // Out-of-range input is held to 0 to 1 before the cast; 0.5 becomes 127.5 and rounds to 128.
    return static_cast<uint8_t>(std::lround(std::clamp(value, 0.f, 1.f) * 255.f));
}

}  // namespace

RenderTexture::RenderTexture() = default;

RenderTexture::~RenderTexture() = default;

RenderTexture* RenderTexture::create(int pixelWidth, int pixelHeight) {
    return eng::createWith<RenderTexture>(
        [&](RenderTexture& rt) { return rt.initWithSize(pixelWidth, pixelHeight); });
}

bool RenderTexture::initWithSize(int pixelWidth, int pixelHeight) {
    if (!Node::init()) return false;
    if (pixelWidth <= 0 || pixelHeight <= 0) {
        logError("render texture needs a positive size, got %dx%d", pixelWidth, pixelHeight);
        return false;
    }
    m_target = Renderer::createOffscreen(pixelWidth, pixelHeight);
    if (!m_target) return false;
    // One design unit a pixel; left at zero, the width would follow the director's visible width.
    m_target->setDesignWidth(static_cast<float>(pixelWidth));
    // An empty pass gives readPixels() a cleared picture of the right size to build the texture
    // from.
    m_target->beginFrame(m_clearColor);
    m_target->endFrame();
    m_texture = Texture2D::createWithImage(m_target->readPixels());
    if (!m_texture) return false;
    m_sprite = Sprite::createWithTexture(m_texture.get());
    if (m_sprite == nullptr) return false;
    m_sprite->setAnchorPoint(Vec2::ZERO);
    addChild(m_sprite);
    setContentSize(Size(static_cast<float>(pixelWidth), static_cast<float>(pixelHeight)));
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    return true;
}

void RenderTexture::beginWithClear(float r, float g, float b, float a) {
    m_clearColor = Color4B(channel(r), channel(g), channel(b), channel(a));
    m_target->beginFrame(m_clearColor);
    m_drawing = true;
}

void RenderTexture::begin() {
    // Keeps what is in the texture: start from its pixels.
    m_target->beginFrame(m_clearColor);
    m_target->drawTexture(*m_texture, Rect(Vec2::ZERO, m_texture->getContentSize()), false,
                          AffineTransform::Identity, m_texture->getContentSize(), Color4B::WHITE);
    m_drawing = true;
}

void RenderTexture::end() {
    if (!m_drawing) {
        logWarning("render texture end() without begin()");
        return;
    }
    m_target->endFrame();
    // The image is replaced inside the same texture object, so the sprite needs no new pointer.
    m_texture->setImage(m_target->readPixels());
    m_drawing = false;
}

void RenderTexture::clear(float r, float g, float b, float a) {
    beginWithClear(r, g, b, a);
    end();
}

void RenderTexture::visitNode(Node* node) {
    if (node == nullptr) return;
    if (!m_drawing) {
        logWarning("render texture visitNode() outside begin()/end()");
        return;
    }
    // With the identity as parent, the node's ancestors in the scene do not shift where it lands
    // in the texture.
    node->visit(*m_target, AffineTransform::Identity, true);
}

Renderer* RenderTexture::getRenderer() const {
    return m_drawing ? m_target.get() : nullptr;
}

Image RenderTexture::newImage() const {
    return m_texture->getImage();
}

bool RenderTexture::saveToFile(const std::string& fileName, bool isRGBA, SaveCallback callback) {
    const std::string fullPath = FileUtils::getInstance().getWritablePath() + fileName;
    Image image = newImage();
    if (!isRGBA) {
        std::vector<uint8_t> pixels = image.getPixels();
        // Alpha is the fourth byte of each pixel: 3, 7, 11 and so on. Colour bytes stay as they
        // are.
        for (size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;
        image = Image(image.getWidth(), image.getHeight(), std::move(pixels));
    }
    const bool ok = image.savePng(fullPath);
    if (callback) {
        // Holds this node alive until the queued callback has run, even if the scene drops it
        // meanwhile.
        RefPtr<RenderTexture> keep = this;
        const std::string reported = ok ? fullPath : std::string();
        MainThreadQueue::getInstance().post([keep, reported, callback] { callback(keep.get(), reported); });
    }
    return ok;
}

}  // namespace eng
