// One frame of a talk line being revealed, with the longest line a script may hold (1000
// characters) in the talk window's font, size and width, drawn offscreen at 621 x 1104:
// revealed by count over one layout, against laying the revealed part out again each frame.
// Prints milliseconds per frame.

#include "engine/fs/FileUtils.h"
#include "engine/render/Renderer.h"
#include "engine/text/Label.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

constexpr size_t kCharacters = 1000;
constexpr float kFontSize = 58.f;
constexpr float kLineWidth = 995.f;

std::string line() {
    std::string text;
    for (size_t i = 0; i < kCharacters; ++i) text += "あ";
    return text;
}

// Draws `label` once per iteration after `advance` moved the reveal on by one character.
template <typename Advance>
void revealFrames(benchmark::State& state, Advance advance) {
    eng::FileUtils::getInstance().setSearchPaths({MIREL_RESOURCES_DIR});
    auto renderer = eng::Renderer::createOffscreen(621, 1104);
    if (!renderer) {
        state.SkipWithError("no offscreen renderer");
        return;
    }
    renderer->setDesignWidth(1242);
    eng::RefPtr<eng::Label> label(eng::Label::createWithTTF("", "fonts/FOT-HummingStd-D.otf", kFontSize));
    label->setMaxLineWidth(kLineWidth);
    label->setAnchorPoint(eng::Vec2(0, 1));
    label->setPosition(100, 2000);
    const std::string text = line();
    size_t shown = 0;
    for (auto _ : state) {
        shown = shown % kCharacters + 1;
        advance(*label, text, shown);
        renderer->beginFrame(eng::Color4B(0, 0, 0, 255));
        label->visit(*renderer, eng::AffineTransform::Identity, false);
        renderer->endFrame();
    }
}

void BM_RevealByCount(benchmark::State& state) {
    revealFrames(state, [](eng::Label& label, const std::string& text, size_t shown) {
        label.setString(text);  // the same text: laid out once
        label.setRevealedCharacters(shown);
    });
}

void BM_LayoutEachFrame(benchmark::State& state) {
    revealFrames(state, [](eng::Label& label, const std::string& text, size_t shown) {
        label.setString(text.substr(0, shown * 3));  // three bytes a character
    });
}

}  // namespace

BENCHMARK(BM_RevealByCount)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_LayoutEachFrame)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK_MAIN();
