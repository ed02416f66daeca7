/*
 * Keeps a sprite outside the child list and draws it by hand from the widget's own draw, so size,
 * scale, colour and opacity are passed on to it here. Loading a picture, setting the size and
 * switching adaptation end in fitPicture, which rescales the sprite. init must succeed before
 * loadTexture, which uses the sprite unchecked.
 */
#include "engine/ui/ImageView.h"

#include "engine/base/Log.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"

namespace eng::ui {

// Defined here, where Sprite is a complete type; the header only forward-declares it.
ImageView::ImageView() = default;
ImageView::~ImageView() = default;

ImageView* ImageView::create() {
    return eng::create<ImageView>();
}

ImageView* ImageView::create(const std::string& image, TextureResType type) {
    return eng::create<ImageView>(image, type);
}

bool ImageView::init() {
    if (!Widget::init()) return false;
    m_picture = Sprite::create();
    if (!m_picture) return false;
    // With the anchor at the bottom-left, scaling stretches the sprite up and right from the
    // widget's origin.
    m_picture->setAnchorPoint(Vec2(0, 0));
    return true;
}

bool ImageView::init(const std::string& image, TextureResType type) {
    return init() && loadTexture(image, type);
}

bool ImageView::loadTexture(const std::string& image, TextureResType type) {
    if (type == TextureResType::PLIST) {
        SpriteFrame* frame = SpriteFrameCache::getInstance().getSpriteFrameByName(image);
        if (!frame) {
            logWarning("missing resource: %s", image.c_str());
            return false;
        }
        m_picture->setSpriteFrame(frame);
    } else {
        Texture2D* texture = TextureCache::getInstance().addImage(image);
        if (!texture) return false;
        m_picture->setTexture(texture);
        // The rectangle is set to the whole texture, as an earlier sprite frame may have left a
        // smaller one.
        m_picture->setTextureRect(Rect(Vec2::ZERO, texture->getContentSize()));
    }
    // Set before the size is read, because getVirtualRendererSize returns zero until then.
    m_loaded = true;
    if (isIgnoreContentAdaptWithSize()) Node::setContentSize(getVirtualRendererSize());
    fitPicture();
    return true;
}

Size ImageView::getVirtualRendererSize() const {
    return m_loaded ? m_picture->getContentSize() : Size::ZERO;
}

void ImageView::ignoreContentAdaptWithSize(bool ignore) {
    Widget::ignoreContentAdaptWithSize(ignore);
    if (ignore) Node::setContentSize(getVirtualRendererSize());
    fitPicture();
}

void ImageView::setContentSize(const Size& size) {
    // While adapting, the picture decides the size.
    Node::setContentSize(isIgnoreContentAdaptWithSize() && m_loaded ? getVirtualRendererSize() : size);
    fitPicture();
}

// A 100 by 50 picture in a 200 by 200 widget gets scales 2 and 4. An empty natural size takes the
// first branch, which avoids dividing by zero.
void ImageView::fitPicture() {
    if (!m_picture) return;
    const Size natural = getVirtualRendererSize();
    const Size& size = getContentSize();
    if (isIgnoreContentAdaptWithSize() || natural.width <= 0 || natural.height <= 0) {
        m_picture->setScale(1.f);
    } else {
        m_picture->setScale(size.width / natural.width, size.height / natural.height);
    }
}

void ImageView::updateColor() {
    if (!m_picture) return;
    m_picture->setColor(getDisplayedColor());
    m_picture->setOpacity(getDisplayedOpacity());
}

void ImageView::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    if (m_loaded) m_picture->visit(renderer, nodeToWorld, true);
}

}  // namespace eng::ui
