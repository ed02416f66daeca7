#include "startup/InitScene.h"

#include "app/App.h"
#include "app/Settings.h"
#include "framework/snd/SoundMgr.h"
#include "platform/Alert.h"
#include "platform/GoogleAnalytics.h"
#include "startup/QORVersionManager.h"

#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/store/KeyValueStore.h"

#include <cstdio>
#include <ctime>
#include <string>

namespace mirel::scene::init {

bool InitScene::init() {
    if (!MyAppScene::init()) return false;
    setName("InitScene");
    return true;
}

void InitScene::update(float dt) {
    MyAppScene::update(dt);
    if (!app::App::m_Instance) return;
    switch (step) {
        case STEP_CHECK:
            // The first launch creates and syncs the store: not in a frame of ours.
            if (!eng::KeyValueStore::getInstance().isOpeningAhead()) check();
            break;
        case STEP_CREATE:
            createSave();
            break;
        case STEP_VERSION:
            version();
            // The first poll runs in the same frame.
            if (step == STEP_WAIT) wait();
            break;
        case STEP_WAIT:
            wait();
            break;
        case STEP_FINISH:
            finish();
            break;
        default:
            break;
    }
}

void InitScene::check() {
    const int result = app::App::m_Instance->m_Svd.Load();
    if (result == ruk::svd::Svd::RESULT_NO_DATA) {
        step = STEP_CREATE;
    } else if (result == ruk::svd::Svd::RESULT_LOADED) {
        step = STEP_VERSION;
    } else {
        // Idling keeps update from loading the save again each frame while the alert waits for its
        // answer.
        step = STEP_IDLE;
        // Whatever the answer, the player starts a new game.
        Alert::show("セーブデータが壊れています", "", "OK", nullptr, [this, watch = lifetime.watch()](int) {
            // The answer can come after the scene is gone; the watch keeps it from writing to a
            // dead scene.
            if (SceneLifetime::alive(watch)) step = STEP_CREATE;
        });
    }
}

void InitScene::createSave() {
    auto& svd = app::App::m_Instance->m_Svd;
    // Switched on first, since a commit with the flag off would not store the new save.
    svd.m_CommitEnabled = true;
    svd.Init();
    svd.Commit();
    step = STEP_VERSION;
}

void InitScene::version() {
    QORVersionManager* manager = QORVersionManager::getInstance();
    step = STEP_WAIT;
    if (app::Settings::versionHost().empty()) {
        eng::logInfo("no version host set: the version file's default switches are used");
    } else if (manager) {
        manager->m_Url = "http://" + app::Settings::versionHost() + app::Settings::kVersionPath;
        manager->m_CurrentVersion = app::Settings::kAppVersion;
        manager->m_ConnectTimeout = 10;
        manager->m_ReadTimeout = 30;
        manager->m_Flags = DEFAULT_VERSION_FLAGS;
        if (manager->start()) return;
    }
    // No request could be made: the defaults stand.
    app::App::m_Instance->SetVersionFlags(DEFAULT_VERSION_FLAGS);
    step = STEP_FINISH;
}

void InitScene::wait() {
    QORVersionManager* manager = QORVersionManager::getInstance();
    // Leaving step alone makes the next frame poll again.
    if (!manager || !manager->complete()) return;
    app::App::m_Instance->SetVersionFlags(manager->m_Flags);
    step = STEP_FINISH;
}

void InitScene::finish() {
    // Idle from here on, so a later update cannot run this step twice and count the launch again.
    step = STEP_IDLE;
    auto& svd = app::App::m_Instance->m_Svd;
    ruk::snd::SoundMgr::SetBgmVolume(svd.m_Data.bgmOn ? 1.0f : 0.0f);
    eng::AudioEngine::getInstance().setEffectsVolume(svd.m_Data.seOn ? 1.0f : 0.0f);

    if (svd.getBootCount(true) == 1) GoogleAnalytics::sendEvent("行動", "初回起動", "初回起動", 1);

    std::tm local{};
    const int today = svd.getBootCountOfToday(&local, true);
    char label[64];
    // tm_year counts from 1900 and tm_mon from 0, hence the two additions.
    std::snprintf(label, sizeof label, "%04d/%02d/%02d(%d回目)", local.tm_year + 1900, local.tm_mon + 1,
                  local.tm_mday, today);
    GoogleAnalytics::sendEvent("行動", "起動", label, today);

    // A loaded save keeps commits off until the home scene is built; the launch count
    // must not wait for that, or quitting at the title would lose it.
    svd.m_CommitEnabled = true;
    svd.Commit();
    NextScene(app::SCENE_LOGO);
}

}  // namespace mirel::scene::init
