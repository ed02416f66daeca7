// The street's per-frame work without drawing: the arrival rule, fifteen old men walking,
// crouching and standing as zombies, Tamami at her balloon, a trap and the hoihoi on the
// ground, the level-up sequence idle, and the engine's actions and timers that move them.
// Prints microseconds per frame (aim: at most 50 µs) and the stat() calls a frame makes
// (target 0). The same street drawn on the software renderer at 1242x2208 prints
// milliseconds per frame with the home's background behind it (target: at most 8.5 ms).

#include "app/App.h"
#include "data/DataManager.h"
#include "framework/frm/SceneFrame.h"
#include "game/Screens.h"
#include "home/Background.h"
#include "home/HomeScene.h"
#include "home/SceneTag.h"
#include "home/sub/HomeSubScene.h"
#include "startup/LogoScene.h"
#include "street/StreetScene.h"

#include "engine/audio/AudioEngine.h"
#include "engine/fs/FileUtils.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/scene/Scene.h"
#include "engine/time/Clock.h"
#include "engine/time/Random.h"

#include <benchmark/benchmark.h>
#include <dlfcn.h>
#include <sys/stat.h>

#include <atomic>
#include <filesystem>
#include <string>

// Every stat() the program makes, counted on its way to the C library.
namespace {
std::atomic<long> g_stats{0};
}  // namespace

extern "C" int stat(const char* path, struct stat* out) {
    using Stat = int (*)(const char*, struct stat*);
    static const Stat real = reinterpret_cast<Stat>(dlsym(RTLD_NEXT, "stat"));
    ++g_stats;
    return real(path, out);
}

namespace {

using mirel::scene::home::SceneTag;
using mirel::scene::home::sub::HomeSubScene;

constexpr float kFrame = 1.f / 60;
// Far enough ahead that nothing runs out while the benchmark runs.
constexpr int32_t kLongAhead = 100'000'000;

bool startGame() {
    const std::filesystem::path data = std::filesystem::temp_directory_path() / "mirel-street-bench";
    std::filesystem::create_directories(data);
    auto& files = eng::FileUtils::getInstance();
    files.setWritablePath(data.string() + "/");
    files.setSearchPaths({MIREL_BINARY_DIR "/resources", MIREL_RESOURCES_DIR});
    eng::Clock::useManual(eng::TimeValue{1766400000, 0});
    eng::Random::seedAll(1);
    eng::AudioEngine::useSilentBackend();
    auto& director = eng::Director::getInstance();
    auto* view = eng::GLView::create("bench");
    view->setFrameSize(1080, 1920);
    view->setDesignResolutionSize(1242, 2208, eng::ResolutionPolicy::FixedWidth);
    director.setOpenGLView(view);
    ruk::frm::SceneFrame::StartRukSystem();
    // The screens enter their tags, and the shared sheets load, as the game does at launch.
    mirel::game::registerScreens();
    return app::App::Init() && DataManager::getInstance()->load() &&
           eng::SpriteFrameCache::getInstance().addSpriteFramesWithFiles(
               mirel::scene::logo::LogoScene::sharedSheets());
}

// Five of each: walking, crouching with a long countdown, zombies; all fifteen slots open.
void fillTheStreet(app::svd::AppSvd& save) {
    save.Init();
    save.m_Data.reviewCount = 1;
    MirelState& girl = save.m_Data.girl;
    girl.look = 2;
    girl.level = 5;
    girl.nextExp = 250;
    const int32_t now = static_cast<int32_t>(eng::Clock::now().sec);
    save.m_Data.settingTrap = 1;
    save.m_Data.traps[0].endTime = {now + kLongAhead, 0};
    save.m_Data.hoihoi.endTime = {now + kLongAhead, 0};
    for (int i = 0; i < app::svd::OLDBOY_SLOTS; ++i) {
        ZOldboyState& slot = save.m_Data.oldboys[i];
        slot.status = i < 5 ? OldboyStatus::NORMAL : i < 10 ? OldboyStatus::CROUCH : OldboyStatus::ZOMBIE;
        slot.oldboyId = 1 + i % 3;
        slot.zombieId = 1 + i % 3;
        slot.duration = kLongAhead;
        slot.startTime = {now, 0};
        slot.endTime = {now + kLongAhead, 0};
        slot.x = 150.f + 64.f * i;
        slot.y = -400.f - 60.f * i;
    }
}

// The busy street, settled: Tamami has walked off, the walkers are under way. Null (the
// benchmark skipped) when the game cannot start.
HomeSubScene* openStreet(benchmark::State& state, bool withBackground = false) {
    static const bool started = startGame();
    if (!started) {
        state.SkipWithError("the game could not start");
        return nullptr;
    }
    fillTheStreet(app::App::m_Instance->m_Svd);
    HomeSubScene* street = HomeSubScene::createScene(SceneTag::Street);
    if (!street) {
        state.SkipWithError("no street");
        return nullptr;
    }
    auto& director = eng::Director::getInstance();
    eng::Scene* scene = eng::Scene::create();
    // Behind it, as the home scene lays it: the background's two halves at twice their size.
    if (withBackground)
        Background::createWithFilename(scene, mirel::scene::home::HomeScene::BACKGROUND_SHEET, "bg1_1.png",
                                       "bg1_2.png", 2.f, {0.5f, 1.f});
    scene->addChild(street);
    director.replaceScene(scene);
    for (int i = 0; i < 120; ++i) {
        eng::Clock::advance(kFrame);
        director.mainLoop(kFrame);
        street->update(kFrame);
    }
    return street;
}

void BM_StreetFrame(benchmark::State& state) {
    HomeSubScene* street = openStreet(state);
    if (street == nullptr) return;
    auto& director = eng::Director::getInstance();
    const long statsBefore = g_stats.load();
    int64_t frames = 0;
    for (auto _ : state) {
        eng::Clock::advance(kFrame);
        director.mainLoop(kFrame);
        street->update(kFrame);
        ++frames;
    }
    state.counters["stat_per_frame"] =
        static_cast<double>(g_stats.load() - statsBefore) / static_cast<double>(frames);
    state.SetLabel("aim <= 50 us a frame; stat_per_frame target 0");
    director.reset();
}

void BM_StreetFrameDrawn(benchmark::State& state) {
    auto renderer = eng::Renderer::createOffscreen(1242, 2208);
    HomeSubScene* street = renderer ? openStreet(state, true) : nullptr;
    if (street == nullptr) return;
    auto& director = eng::Director::getInstance();
    director.setRenderer(renderer.get());
    for (auto _ : state) {
        eng::Clock::advance(kFrame);
        director.mainLoop(kFrame);
        street->update(kFrame);
    }
    state.SetLabel("software renderer at 1242x2208; target <= 8.5 ms");
    director.setRenderer(nullptr);
    director.reset();
}

}  // namespace

// Time per iteration is the time of a frame; the median of five runs is the figure.
BENCHMARK(BM_StreetFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_StreetFrameDrawn)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

BENCHMARK_MAIN();
