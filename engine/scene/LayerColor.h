#pragma once

#include "engine/scene/Layer.h"

namespace eng {

// A layer filled with one colour; the colour's alpha is the layer's opacity.
class LayerColor : public Layer {
public:
    // Transparent black over the visible size.
    static LayerColor* create();
    // Over the visible size.
    static LayerColor* create(const Color4B& color);
    static LayerColor* create(const Color4B& color, float width, float height);

    bool init() override;
    virtual bool initWithColor(const Color4B& color, float width, float height);
    void changeWidth(float width);
    void changeHeight(float height);
    void changeWidthAndHeight(float width, float height);

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

protected:
    friend class Factory;
    LayerColor() = default;
};

}  // namespace eng
