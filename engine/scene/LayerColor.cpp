/*
 * Fills a node's content rectangle with one colour. init and the coloured create overloads lead to
 * initWithColor, which splits the colour into the node's RGB and opacity; draw joins the displayed
 * values again, so a cascading parent still tints and fades the fill.
 */
#include "engine/scene/LayerColor.h"

#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"

namespace eng {

LayerColor* LayerColor::create() {
    return eng::create<LayerColor>();
}

LayerColor* LayerColor::create(const Color4B& color) {
    const Size visible = Director::getInstance().getVisibleSize();
    return create(color, visible.width, visible.height);
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
    return eng::createWith<LayerColor>(
        [&](LayerColor& layer) { return layer.initWithColor(color, width, height); });
}

bool LayerColor::init() {
    const Size visible = Director::getInstance().getVisibleSize();
    return initWithColor(Color4B::TRANSPARENT, visible.width, visible.height);
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height) {
    if (!Layer::init()) return false;
    // Children keep their own colour and opacity instead of taking on the fill's.
    setCascadeColorEnabled(false);
    setCascadeOpacityEnabled(false);
    setColor(Color3B(color));
    setOpacity(color.a);
    // Replaces the full-screen size that Layer::init has just set, so it must come after it.
    setContentSize(Size(width, height));
    return true;
}

void LayerColor::changeWidth(float width) {
    setContentSize(Size(width, getContentSize().height));
}

void LayerColor::changeHeight(float height) {
    setContentSize(Size(getContentSize().width, height));
}

void LayerColor::changeWidthAndHeight(float width, float height) {
    setContentSize(Size(width, height));
}

void LayerColor::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    const Color3B& c = getDisplayedColor();
    const uint8_t alpha = getDisplayedOpacity();
    if (alpha == 0) return;
    // The rectangle starts at zero because nodeToWorld already holds the position.
    renderer.drawSolidRect(nodeToWorld, Rect(Vec2::ZERO, getContentSize()), Color4B(c, alpha));
}

}  // namespace eng
