/*
 * Carries the app through launch, background, foreground and destruction. A probe load of the
 * master data decides whether launch goes on; if it does, scenes are registered, the platform
 * services are set up, the director gets a view and the first scene runs. The two later callbacks
 * mirror each other: what going to the background stops, pauses or schedules, coming back
 * restarts, resumes or cancels.
 */
#include "game/AppDelegate.h"

#include "app/App.h"
#include "app/Settings.h"
#include "data/DataManager.h"
#include "data/MasterDataCheck.h"
#include "framework/frm/SceneFrame.h"
#include "game/Screens.h"
#include "platform/GoogleAnalytics.h"
#include "platform/LN.h"
#include "platform/NativeLauncher.h"
#include "platform/Zucks.h"
#include "platform/ads/AdsManager.h"
#include "startup/InitScene.h"

#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"

namespace {
constexpr int kAwayNotification = 1;
constexpr int kAwayNotificationDelay = 172800;  // two days
}  // namespace

AppDelegate::~AppDelegate() {
    AdsManager::finalize();
    app::App::Terminate();
}

eng::GLContextAttrs AppDelegate::contextAttrsForModel(const std::string& model) {
    // Exact match on the model name gives 5+6+5 = 16 colour bits without alpha and 16 depth bits;
    // other names, the empty one included, take the second set.
    if (model == "Nexus 7") return eng::GLContextAttrs{5, 6, 5, 0, 16, 8};
    return eng::GLContextAttrs{8, 8, 8, 8, 24, 8};
}

void AppDelegate::initGLContextAttrs() {
    setGLContextAttrs(contextAttrsForModel(NativeLauncher::getBuildModel()));
}

bool AppDelegate::applicationDidFinishLaunching() {
    // Bad master data would be played and then stored: stop before the first commit. The
    // logo scene still loads the tables the game uses.
    DataManager probe;
    // An empty string means the tables passed. A fault returns before any service, view or scene
    // has been set up here.
    if (std::string fault = loadCheckedMasterData(probe); !fault.empty()) {
        eng::logError("%s", fault.c_str());
        setLaunchFailure(fault);
        return false;
    }
    mirel::game::registerScreens();
    Zucks::setConversionWithCode(app::Settings::kConversionCode1, app::Settings::kConversionCode2);
    LN::setup();
    GoogleAnalytics::setup(app::Settings::kTrackingId, 30, 1800);
    AdsManager::registerSpot();
    ruk::frm::SceneFrame::StartRukSystem();

    auto& director = eng::Director::getInstance();
    if (!director.getOpenGLView()) {
        if (auto* view = eng::GLView::create("view name")) director.setOpenGLView(view);
    }
    app::App::Init();
    app::App* app = app::App::m_Instance;
    app->SetFps(60);
    if (auto* first = mirel::scene::init::InitScene::create()) app->Run(first);
    return true;
}

void AppDelegate::applicationDidEnterBackground() {
    eng::Director::getInstance().stopAnimation();
    AdsManager::pause();
    LN::show(kAwayNotification, LN::getWaitGirlString(), kAwayNotificationDelay);
    GoogleAnalytics::sendEvent("行動", "中断", "", 0);
    // A launch stopped by the master data check returns before App::Init(), so the instance is
    // tested first.
    if (auto* app = app::App::m_Instance) app->PauseBackground();
}

void AppDelegate::applicationWillEnterForeground() {
    eng::Director::getInstance().startAnimation();
    LN::cancel(kAwayNotification);
    GoogleAnalytics::sendEvent("行動", "再開", "", 0);
    AdsManager::resume();
    if (auto* app = app::App::m_Instance) app->ResumeForeground();
}
