// A story script, read and played as the game plays one: the parser, the tag factory and every
// tag's attributes, on a running scene with the game's resources, a tap every few frames.
#include "FuzzSetup.h"
#include "script/GSAnalyzer.h"

#include "engine/audio/AudioEngine.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"
#include "engine/fs/FileUtils.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/scene/Scene.h"

#include <cstdint>
#include <fstream>
#include <string>

namespace {

constexpr int kFrames = 900;  // fifteen seconds of play at most
constexpr int kTapEvery = 7;

eng::Scene* stage() {
    static eng::Scene* scene = [] {
        eng::FileUtils::getInstance().setSearchPaths({MIREL_RESOURCES_DIR});
        eng::AudioEngine::useSilentBackend();
        eng::Director& director = eng::Director::getInstance();
        director.setFrameSize(621, 1104);
        director.setDesignResolutionSize(1242, 2208);
        eng::Scene* s = eng::Scene::create();
        s->retain();
        director.runWithScene(s);
        director.mainLoop(0.f);
        return s;
    }();
    return scene;
}

void frame(int i) {
    eng::Director& director = eng::Director::getInstance();
    if (i % kTapEvery == 0) {
        const eng::Vec2 centre(310, 552);
        director.queueTouches(eng::EventTouch::EventCode::BEGAN, {{0, centre}});
        director.queueTouches(eng::EventTouch::EventCode::ENDED, {{0, centre}});
    }
    eng::TextureCache::getInstance().waitForAsyncLoads();
    director.mainLoop(1.f / 60);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::setUpOnce();
    eng::Scene* scene = stage();
    const std::string path = fuzz::dataDir() + "fuzz.gsf";
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    eng::RefPtr<gs::GSAnalyzer> analyzer(gs::GSAnalyzer::create());
    if (!analyzer) return 0;
    scene->addChild(analyzer.get());
    analyzer->play(path);
    for (int i = 0; i < kFrames && analyzer->isPlaying(); ++i) frame(i);
    analyzer->stop();
    analyzer->removeFromParentAndCleanup(true);
    // What the script left behind goes with the next frame's pool.
    frame(1);
    eng::AutoreleasePool::getInstance().clear();
    return 0;
}
