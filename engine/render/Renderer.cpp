/*
 * Holds the parts of drawing that do not depend on the backend: making an offscreen target, saving
 * its pixels and working out the scale.
 */
#include "engine/render/Renderer.h"

#include "engine/render/sdl/SdlRenderer.h"
#include "engine/scene/Director.h"

namespace eng {

std::unique_ptr<Renderer> Renderer::createOffscreen(int pixelWidth, int pixelHeight) {
    return sdl::SdlRenderer::createOffscreen(pixelWidth, pixelHeight);
}

bool Renderer::saveToPng(const std::string& fullPath) {
    return readPixels().savePng(fullPath);
}

void Renderer::updateScale() {
    float design = m_designWidth;
    if (design <= 0) design = Director::getInstance().getVisibleSize().width;
    const float pixels = getPixelSize().width;
    // A target 1280 pixels wide with a design width of 640 gets scale 2. An unknown width on
    // either side gives 1, which avoids a division by zero.
    m_scale = (design > 0 && pixels > 0) ? pixels / design : 1.0f;
}

}  // namespace eng
