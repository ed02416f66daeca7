/*
 * Drives one scene's frame and hands over to the next scene. Each Update runs the framework's
 * frame, then offers the touch to the framework's objects under a mask that says which layer may
 * react, then steps a running middle sequence. NextScene tears this scene's frame down, sets the
 * screen size and has the factory method build the successor, which App puts on screen.
 */
#include "app/scene/AppScene.h"

#include "app/App.h"
#include "app/pop/MiddlePopups.h"
#include "framework/gph/ObjectMgr.h"
#include "framework/sys/Time.h"

#include "engine/base/Log.h"

namespace app::scene {

namespace {
constexpr int32_t kIdleFramesForEco = 1800;  // 30 s at 60 fps
constexpr int32_t kMiddleSeqFinished = 3;
}  // namespace

bool AppScene::init() {
    _preInit();
    if (!eng::Layer::init()) return false;
    FrameInit();
    _Init();
    return true;
}

void AppScene::_preInit() {
    m_SysVerStr = SYS_VER_STR;
    m_SysVer = SYS_VER;
    if (App::m_Instance) {
        m_Width = static_cast<float>(App::m_Instance->m_ScreenWidth);
        m_Height = static_cast<float>(App::m_Instance->m_ScreenHeight);
    }
}

void AppScene::_Init() {
    // The flag lives in App and outlasts a scene, so a new scene clears it; left set, it would
    // hold the mask at -1.
    if (App::m_Instance) App::m_Instance->m_MiddlePopOpening = 0;
}

void AppScene::Update() {
    App* app = App::m_Instance;
    if (app && App::IsEcoEnable()) {
        if (m_Touch[0].IsDown()) {
            m_IdleFrames = 0;
            if (m_Eco) {
                m_Eco = 0;
                app->SetFullFps();
            }
        } else if (!m_Eco) {
            m_IdleFrames += ruk::sys::Time::GetFrames();
            if (m_IdleFrames > kIdleFramesForEco) {
                m_Eco = 1;
                app->SetEcoFps();
            }
        }
    }
    FrameUpdate();
    MiddleSceneUpdate();
    // Sampled before the objects run: a sequence that one of them starts during this Update is
    // finished only in the next, so the objects see mask 2 for one frame.
    bool interact = IsMiddleInteract();
    if (auto* objects = ruk::gph::ObjectMgr::GetInstance()) objects->Update(m_Touch[0], GetInteractMask());
    if (interact) MiddleInteract();
}

// The first match wins: -1 while a popup is opening, 4 under a modal popup, 2 during a middle
// sequence, otherwise 1 for the scene itself.
int32_t AppScene::GetInteractMask() const {
    if (App::m_Instance && App::m_Instance->m_MiddlePopOpening) return -1;
    if (IsMiddleInteract()) return IsMiddlePopInteract() ? 4 : 2;
    return 1;
}

void AppScene::NextScene(SCENE_ID id) {
    App* app = App::m_Instance;
    if (m_Eco) {
        m_IdleFrames = 0;
        m_Eco = 0;
        if (app) app->SetFullFps();
    }
    if (auto* popup = pop::popup::Popup::GetInstance(); popup && popup->HasResources())
        popup->ReleaseResources();
    if (auto* icon = pop::icon::PopIcon::GetInstance(); icon && icon->HasResources())
        icon->ReleaseResources();
    TerminateFrame();
    if (!app) return;
    // Must precede createSceneById, since a new scene copies its width and height from App while
    // it initialises.
    app->SetScreenSize(id);
    eng::Layer* next = createSceneById(id);
    if (!next) {
        // The old scene stays, without listeners or views: say why the screen froze.
        eng::logWarning("no scene for id %d", static_cast<int>(id));
        return;
    }
    app->ReplaceScene(next);
}

bool AppScene::IsMiddleInteract() const {
    return IsMiddlePopInteract() || IsMiddleSeqInteract();
}

bool AppScene::IsMiddlePopInteract() const {
    return pop::IsAnyModal();
}

// The id only stays in m_MiddleSeqState until the sequence is processed, which overwrites it with
// kMiddleSeqFinished.
void AppScene::StartMiddleSeq(int32_t id) {
    m_MiddleSeqState = id;
    m_MiddleSeqActive = 1;
}

// The middle popups are never active in this game, so there is nothing to update.
void AppScene::MiddleSceneUpdate() {}

void AppScene::MiddleInteract() {
    // A modal popup also counts as middle interaction, but it has no sequence to step.
    if (IsMiddleSeqInteract()) _MiddleSeqProcess();
}

// No loading sequence is installed: a started sequence finishes at once.
void AppScene::_MiddleSeqProcess() {
    m_MiddleSeqState = kMiddleSeqFinished;
    m_MiddleSeqActive = 0;
}

}  // namespace app::scene
