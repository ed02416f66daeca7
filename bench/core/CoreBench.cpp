// A busy scene: nodes, each with a scheduled update and a repeat-forever
// move/scale/fade sequence. Measured: one frame (with and without the drawing
// traversal, into a renderer that draws nothing, so only the engine's own work
// counts), and setting the scene up and tearing it down, at several node counts
// so that a cost growing faster than the node count shows.
#include "engine/action/ActionInterval.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

#include <benchmark/benchmark.h>

namespace {

constexpr float kFrame = 1.f / 60.f;

class Walker : public eng::Node {
public:
    ENG_CREATE_FUNC(Walker)
    void update(float dt) override { m_age += dt; }
    void draw(eng::Renderer&, const eng::AffineTransform& nodeToWorld) override { m_lastX = nodeToWorld.tx; }

private:
    float m_age = 0.f;
    float m_lastX = 0.f;
};

class NullRenderer : public eng::Renderer {
public:
    void beginFrame(eng::Color4B) override {}
    void endFrame() override {}
    void drawTexture(const eng::Texture2D&, const eng::Rect&, bool, const eng::AffineTransform&,
                     const eng::Size&, eng::Color4B) override {}
    void drawSolidRect(const eng::AffineTransform&, const eng::Rect&, eng::Color4B) override {}
    void pushClip(const eng::Rect&) override {}
    void popClip() override {}
    eng::Image readPixels() override { return {}; }
    [[nodiscard]] eng::Size getPixelSize() const override { return {621, 1104}; }
};

void resetDirector() {
    eng::Log::setStderrLevel(eng::LogLevel::Error);
    eng::Director& d = eng::Director::getInstance();
    d.reset();
    d.setFrameSize(621, 1104);
    d.setDesignResolutionSize(1242, 2208);
}

eng::Scene* buildScene(int nodes) {
    eng::Scene* scene = eng::Scene::create();
    for (int i = 0; i < nodes; ++i) {
        Walker* w = Walker::create();
        w->setContentSize({64, 64});
        w->setAnchorPoint(eng::Vec2::ANCHOR_MIDDLE);
        w->setPosition(static_cast<float>(i % 40) * 30.f, static_cast<float>(i / 40) * 40.f);
        scene->addChild(w, i % 7);
        w->scheduleUpdate();
        // Different phases so the nodes are not all in the same step of the sequence.
        const float phase = 0.2f + static_cast<float>(i % 13) * 0.05f;
        w->runAction(eng::RepeatForever::create(
            eng::Sequence::create(eng::MoveBy::create(phase, {20, 10}), eng::ScaleTo::create(0.4f, 1.5f),
                                  eng::FadeTo::create(0.3f, 90), eng::MoveBy::create(phase, {-20, -10}),
                                  eng::ScaleTo::create(0.4f, 1.f), eng::FadeTo::create(0.3f, 255))));
    }
    return scene;
}

void setUpScene(int nodes, bool withRenderer, NullRenderer& renderer) {
    resetDirector();
    eng::Director& d = eng::Director::getInstance();
    d.runWithScene(buildScene(nodes));
    if (withRenderer) d.setRenderer(&renderer);
    d.mainLoop(kFrame);  // first steps and the pool out of the way
}

void runFrames(benchmark::State& state, bool withRenderer) {
    const int nodes = static_cast<int>(state.range(0));
    NullRenderer renderer;
    setUpScene(nodes, withRenderer, renderer);
    eng::Director& d = eng::Director::getInstance();
    for (auto _ : state) d.mainLoop(kFrame);
    // Seconds per node and frame (shown with an SI prefix: "50n" is 50 ns).
    state.counters["per_node"] =
        benchmark::Counter(static_cast<double>(nodes),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    d.reset();
}

void BM_FrameUpdateAndActions(benchmark::State& state) {
    runFrames(state, false);
}
void BM_FrameWithDrawTraversal(benchmark::State& state) {
    runFrames(state, true);
}

// Building the scene and running it (every node enters: its update and actions
// resume), then tearing it down (every node leaves, is cleaned up and freed).
void BM_SceneSetUpAndTearDown(benchmark::State& state) {
    const int nodes = static_cast<int>(state.range(0));
    resetDirector();
    eng::Director& d = eng::Director::getInstance();
    for (auto _ : state) {
        d.runWithScene(buildScene(nodes));
        d.mainLoop(kFrame);
        d.reset();
        eng::AutoreleasePool::getInstance().clear();
    }
    state.counters["per_node"] =
        benchmark::Counter(static_cast<double>(nodes),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

BENCHMARK(BM_FrameUpdateAndActions)
    ->Arg(500)
    ->Arg(2000)
    ->Arg(8000)
    ->Arg(32000)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameWithDrawTraversal)->Arg(2000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SceneSetUpAndTearDown)
    ->Arg(500)
    ->Arg(2000)
    ->Arg(8000)
    ->Arg(32000)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
