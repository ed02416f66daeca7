/*
 * Builds the one App in static storage, starts and stops the popup services with it, and passes
 * scene, screen and frame-rate requests on to the engine's Director. Init must come before
 * anything that reads m_Instance, Run before ReplaceScene, and Terminate ends it all. Going to the
 * background pauses the framework and commits the save; coming back undoes this in the same order.
 */
#include "app/App.h"

#include "app/pop/MiddlePopups.h"
#include "framework/frm/SceneFrame.h"
#include "framework/sys/Time.h"

#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

#include <new>

namespace app {

App* App::m_Instance = nullptr;

namespace {
constexpr float kDesignWidth = 1242;
constexpr float kDesignHeight = 2208;

alignas(App) unsigned char g_storage[sizeof(App)];
}  // namespace

bool App::Init() {
    if (m_Instance) return false;
    // Constructed in place: the save record starts all zero and nothing is loaded yet.
    m_Instance = new (g_storage) App();
    // m_Instance must already be set here, because StartAppSystem calls SetScreenSize through it.
    StartAppSystem();
    return true;
}

void App::StartAppSystem() {
    pop::dialog::Dialog::Init();
    pop::conf::Conf::Init();
    pop::netcomm::NetComm::Init();
    pop::webview::WebView::Init();
    pop::popup::Popup::Init();
    pop::icon::PopIcon::Init();
    m_Instance->SetScreenSize(SCENE_INIT);
}

// Stops the services in the reverse of their starting order.
void App::EndAppSystem() {
    pop::icon::PopIcon::Terminate();
    pop::popup::Popup::Terminate();
    pop::webview::WebView::Terminate();
    pop::netcomm::NetComm::Terminate();
    pop::conf::Conf::Terminate();
    pop::dialog::Dialog::Terminate();
}

void App::Terminate() {
    if (!m_Instance) return;
    EndAppSystem();
    ruk::frm::SceneFrame::EndRukSystem();
    // Placement new has no matching delete, so the destructor is called by hand; the storage can
    // then serve another Init.
    m_Instance->~App();
    m_Instance = nullptr;
}

void App::Run(eng::Layer* layer) {
    if (m_Scene) return;
    auto* scene = eng::Scene::create();
    if (!scene) return;
    m_Scene = scene;
    if (layer) scene->addChild(layer);
    eng::Director::getInstance().runWithScene(scene);
}

void App::ReplaceScene(eng::Layer* layer) {
    if (!m_Scene) return;
    auto* scene = eng::Scene::create();
    if (!scene) return;
    m_Scene = scene;
    if (layer) scene->addChild(layer);
    eng::Director::getInstance().replaceScene(scene);
}

void App::SetScreenSize(float width, float height) {
    auto& director = eng::Director::getInstance();
    if (auto* view = director.getOpenGLView()) {
        view->setDesignResolutionSize(width, height, eng::ResolutionPolicy::FixedWidth);
    }
    // Read back after the policy is applied: with the width fixed, the visible height may differ
    // from the one asked for.
    eng::Size visible = director.getVisibleSize();
    m_ScreenWidth = static_cast<int32_t>(visible.width);
    m_ScreenHeight = static_cast<int32_t>(visible.height);
}

void App::SetScreenSize(SCENE_ID) {
    SetScreenSize(kDesignWidth, kDesignHeight);
}

void App::SetFps(int32_t fps) {
    m_Fps = fps;
    eng::Director::getInstance().setAnimationInterval(1.0 / fps);
}

void App::SetFullFps() {
    SetFps(m_Fps);
}

void App::SetEcoFps() {
    // The interval comes to GetMaxFrames() / 60 seconds: 4 frames would give 4/60 s, or 15 fps.
    // m_Fps is left alone, so SetFullFps can return to it.
    eng::Director::getInstance().setAnimationInterval(1.0 / (60.0 / ruk::sys::Time::GetMaxFrames()));
}

void App::PauseBackground() {
    ruk::frm::SceneFrame::PauseRukSystem();
    m_Svd.pause();
}

void App::ResumeForeground() {
    ruk::frm::SceneFrame::ResumeRukSystem();
    m_Svd.resume();
}

// Bits 0 to 8 are single switches, bits 9 to 13 a number 0..31, bits 14 to 19 a number 0..63. For
// example 0x8605 sets m_NoReview, m_NoIconAd, m_BiteAdFirst = 3 and m_BiteAdInterval = 2.
void App::SetVersionFlags(int32_t flags) {
    auto bit = [flags](int n) { return static_cast<uint8_t>((flags >> n) & 1); };
    m_NoReview = bit(0);
    m_VersionBit1 = bit(1);
    m_NoIconAd = bit(2);
    m_NoBannerAd = bit(3);
    m_NoInterstitialAd = bit(4);
    m_NoWallAd = bit(5);
    m_NoMovieRewardAd = bit(6);
    m_VersionBit7 = bit(7);
    m_NoBiteAd = bit(8);
    m_BiteAdFirst = (flags >> 9) & 0x1F;
    m_BiteAdInterval = (flags >> 14) & 0x3F;
}

}  // namespace app
