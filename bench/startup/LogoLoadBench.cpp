// The logo scene's sheet load: every shared sprite sheet read, its picture decoded and cached,
// its frames added, all in one frame, by a process that may use two CPUs (as on a small CI
// machine or a phone's big cores). Prints milliseconds per load; the target is at most 100 ms.
#include "startup/LogoScene.h"

#include "engine/base/Log.h"
#include "engine/fs/FileUtils.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"

#include <benchmark/benchmark.h>
#include <sched.h>

namespace {

// The first two of the CPUs this process may use; false when it may use fewer.
bool keepToTwoCpus() {
    cpu_set_t allowed;
    if (sched_getaffinity(0, sizeof allowed, &allowed) != 0) return false;
    cpu_set_t two;
    CPU_ZERO(&two);
    int kept = 0;
    for (int cpu = 0; cpu < CPU_SETSIZE && kept < 2; ++cpu) {
        if (CPU_ISSET(cpu, &allowed)) {
            CPU_SET(cpu, &two);
            ++kept;
        }
    }
    return kept == 2 && sched_setaffinity(0, sizeof two, &two) == 0;
}

void BM_LogoSheetLoad(benchmark::State& state) {
    eng::Log::setStderrLevel(eng::LogLevel::Error);
    if (!keepToTwoCpus()) {
        state.SkipWithError("this process may not use two CPUs");
        return;
    }
    state.SetLabel("on 2 CPUs; target <= 100 ms");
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
