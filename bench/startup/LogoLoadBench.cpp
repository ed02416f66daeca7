// The logo scene's sheet load: every shared sprite sheet read, its picture decoded and cached,
// its frames added, all in one frame. Prints milliseconds per load; the aim is under 100 ms.
#include <benchmark/benchmark.h>

#include "startup/LogoScene.h"
#include "engine/base/Log.h"
#include "engine/fs/FileUtils.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"

namespace {

void BM_LogoSheetLoad(benchmark::State& state) {
    eng::Log::setStderrLevel(eng::LogLevel::Error);
    eng::FileUtils::getInstance().setSearchPaths({MIREL_RESOURCES_DIR});
    const auto sheets = mirel::scene::logo::LogoScene::sharedSheets();
    auto& frames = eng::SpriteFrameCache::getInstance();
    auto& textures = eng::TextureCache::getInstance();
    for (auto _ : state) {
        if (!frames.addSpriteFramesWithFiles(sheets)) state.SkipWithError("a sheet did not load");
        state.PauseTiming();
        frames.removeSpriteFrames();
        textures.removeAllTextures();
        state.ResumeTiming();
    }
}

}  // namespace

BENCHMARK(BM_LogoSheetLoad)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK_MAIN();
