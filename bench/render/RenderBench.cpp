// One offscreen frame of a street-like scene on the software renderer: a full-screen background
// and 20 alpha-blended, rotated, tinted sprites of 256 x 384 design units, at 621 x 1104 pixels
// (the headless default). Prints milliseconds per frame; the aim is under 16.7 ms on one core.

#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Node.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

eng::Image gradient(int w, int h, bool translucent) {
    std::vector<uint8_t> pixels(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            uint8_t* p = &pixels[(static_cast<size_t>(y) * w + x) * 4];
            p[0] = static_cast<uint8_t>(x * 255 / w);
            p[1] = static_cast<uint8_t>(y * 255 / h);
            p[2] = 160;
            // A soft-edged figure: opaque middle, fading to nothing at the sides.
            const int edge = std::min(std::min(x, w - 1 - x), std::min(y, h - 1 - y));
            p[3] = translucent ? static_cast<uint8_t>(std::min(255, edge * 8)) : 255;
        }
    }
    return eng::Image(w, h, std::move(pixels));
}

void BM_StreetFrame(benchmark::State& state) {
    constexpr int kPixelW = 621, kPixelH = 1104;
    constexpr float kDesignW = 1242;
    auto renderer = eng::Renderer::createOffscreen(kPixelW, kPixelH);
    if (!renderer) {
        state.SkipWithError("no offscreen renderer");
        return;
    }
    renderer->setDesignWidth(kDesignW);

    eng::RefPtr<eng::Node> scene = eng::Node::create();
    eng::Sprite* background =
        eng::Sprite::createWithTexture(eng::Texture2D::createWithImage(gradient(1242, 2208, false)));
    background->setAnchorPoint(eng::Vec2(0, 0));
    scene->addChild(background);

    eng::Texture2D* figure = eng::Texture2D::createWithImage(gradient(256, 384, true));
    std::vector<eng::Sprite*> figures;
    for (int i = 0; i < 20; ++i) {
        eng::Sprite* s = eng::Sprite::createWithTexture(figure);
        s->setPosition(100.f + (i % 5) * 250.f, 200.f + (i / 5) * 480.f);
        s->setRotation(static_cast<float>(i * 17));
        s->setColor(eng::Color3B(255, static_cast<uint8_t>(150 + i * 5), static_cast<uint8_t>(200 - i * 5)));
        s->setOpacity(static_cast<uint8_t>(160 + i * 4));
        scene->addChild(s, i);
        figures.push_back(s);
    }

    for (auto _ : state) {
        // The figures move every frame, as walking actors do.
        for (eng::Sprite* s : figures) s->setRotation(s->getRotation() + 1.f);
        renderer->beginFrame(eng::Color4B(0, 0, 0, 255));
        scene->visit(*renderer, eng::AffineTransform::Identity, false);
        renderer->endFrame();
    }
}

}  // namespace

BENCHMARK(BM_StreetFrame)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK_MAIN();
