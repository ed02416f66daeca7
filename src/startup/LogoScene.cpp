#include "startup/LogoScene.h"

#include "app/scene/SceneFactory.h"
#include "common/NodeHelpers.h"
#include "data/DataManager.h"
#include "framework/snd/SoundMgr.h"

#include "engine/audio/AudioEngine.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/LayerColor.h"

#include <iterator>

namespace mirel::scene::logo {

namespace {
constexpr int kFadeFrames = 30;
constexpr float kLogoSeconds = 1.0f;
constexpr float kLogoScale = 2.0f;

constexpr const char* kSheets[] = {
    "ui/zombie01.plist", "ui/zombie02.plist", "ui/zombie03.plist", "ui/zombie04.plist",
    "ui/zombie05.plist", "ui/eftamami.plist", "ui/hukidasi.plist", "img/effect/eff_powder.plist",
};
constexpr const char* kTitleSheet = "ui/title.plist";
constexpr const char* kLogo = "ui/title_logo_qor.png";
}  // namespace

std::vector<std::string> LogoScene::sharedSheets() {
    return {std::begin(kSheets), std::end(kSheets)};
}

bool LogoScene::init() {
    if (!MyAppScene::init()) return false;
    setName("LogoScene");
    auto* layer = CreateLayerColor(this, TAG_LAYER, eng::Color4B::WHITE, {0, 0}, {0, 0}, eng::Size::ZERO);
    if (!layer) return false;
    const eng::Size size = layer->getContentSize();
    CreateSpriteWithTexture(layer, TAG_LOGO, kLogo, {size.width / 2, size.height / 2}, {0.5f, 0.5f},
                            kLogoScale);
    // Decoded while the logo fades in, so that the load after it only installs them; the
    // title's sheet comes next.
    std::vector<std::string> ahead = sharedSheets();
    ahead.emplace_back(kTitleSheet);
    eng::SpriteFrameCache::getInstance().prefetchSpriteFramesWithFiles(ahead);
    return true;
}

void LogoScene::update(float) {
    AppScene::Update();
    if (IsMiddleInteract()) return;
    switch (step) {
        case STEP_FADE_IN:
            FadeIn(kFadeFrames);
            step = STEP_WAIT_CLEAR;
            break;
        case STEP_WAIT_CLEAR:
            if (IsFadeClear()) load();
            break;
        case STEP_FADE_OUT:
            FadeOut(kFadeFrames);
            step = STEP_WAIT_MASK;
            break;
        case STEP_WAIT_MASK:
            if (IsFadeMask()) {
                step = STEP_DONE;
                // The logo is not shown again: it goes with its sprite.
                eng::TextureCache::getInstance().removeTextureForKey(kLogo);
                NextScene(app::SCENE_TITLE);
            }
            break;
        default:
            break;  // the timer moves STEP_WAIT_TIMER on
    }
}

void LogoScene::load() {
    // Leaving STEP_WAIT_CLEAR first makes load() run once. No case in update() handles
    // STEP_WAIT_TIMER, so the timer's callback is what starts the fade-out.
    step = STEP_WAIT_TIMER;
    scheduleOnce([this](float) { step = STEP_FADE_OUT; }, kLogoSeconds, "logo_timer");
    // Without the database the game runs with empty tables, as DataManager logs.
    (void)DataManager::getInstance()->load();

    // Still one frame, but the sheets' pictures decode side by side.
    eng::SpriteFrameCache::getInstance().addSpriteFramesWithFiles(sharedSheets());

    using ruk::snd::SoundMgr;
    SoundMgr::SetBgmData(app::gmd::bgm_data, app::gmd::TOTAL_BGM_CNT);
    SoundMgr::SetSeData(app::gmd::se_data, app::gmd::TOTAL_SE_CNT);
    auto& audio = eng::AudioEngine::getInstance();
    for (const auto& bgm : app::gmd::bgm_data) {
        // An entry with a nonzero noPreload stays in the table given to SoundMgr but is skipped
        // here.
        if (bgm.noPreload == 0) audio.preloadMusic(bgm.file);
    }
    for (const auto& se : app::gmd::se_data) {
        if (se.noPreload == 0) audio.preloadEffect(se.file);
    }
}

void LogoScene::registerId() {
    SceneFactory::add<LogoScene>(app::SCENE_LOGO);
}

}  // namespace mirel::scene::logo
