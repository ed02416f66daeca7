/*
 * Fills the common window with three switch rows and carries out what each switch controls. A tap
 * goes from the row's callback to the matching handler, which first has store() write the new
 * state to the save data and then applies it to music, effects or notifications. Nothing is
 * applied when store() answers false.
 */
#include "home/sub/ConfigScene.h"

#include "app/App.h"
#include "common/TapSound.h"
#include "framework/snd/SoundMgr.h"
#include "home/sub/ConfigItem.h"
#include "home/sub/MenuItemToggleOnOff.h"
#include "platform/LN.h"

#include "engine/audio/AudioEngine.h"
#include "engine/ui/ListView.h"

#include <cstdint>

namespace mirel::scene::home::sub {

namespace {

// The switch's new state stored in the save data; false when the sender is not a switch.
bool store(eng::Ref* sender, uint8_t app::svd::SvdData::*field, bool& on) {
    playTapSound();
    auto* toggle = dynamic_cast<eng::MenuItemToggle*>(sender);
    if (!toggle || !app::App::m_Instance) return false;
    // The index is taken as the state after the tap, so this relies on the toggle having switched
    // before it runs its callback.
    on = toggle->getSelectedIndex() == MenuItemToggleOnOff::ON;
    app::svd::AppSvd& svd = app::App::m_Instance->m_Svd;
    // The member pointer picks which flag to write, letting the three handlers share this
    // function. Commit follows the assignment so that it covers the new value.
    svd.m_Data.*field = on ? 1 : 0;
    svd.Commit();
    return true;
}

}  // namespace

bool ConfigScene::init() {
    if (!CmnWndScene::init()) return false;
    // Without an app instance there is no save data to read, and the rows below start switched on.
    const app::svd::SvdData* data = app::App::m_Instance ? &app::App::m_Instance->m_Svd.m_Data : nullptr;
    struct Row {
        const char* caption;
        void (ConfigScene::*handler)(eng::Ref*);
        uint8_t on;
    };
    const Row rows[] = {
        {"menu_001_fomt2.png", &ConfigScene::onToggleBgm, data ? data->bgmOn : uint8_t{1}},
        {"menu_001_fomt3.png", &ConfigScene::onToggleSe, data ? data->seOn : uint8_t{1}},
        {"menu_001_fomt4.png", &ConfigScene::onToggleNotify, data ? data->notifyOn : uint8_t{1}},
    };
    for (const Row& row : rows) {
        // The lambda captures this screen and a copy of the handler pointer, not the loop's row,
        // because the rows array is gone once init returns.
        ConfigItem* item = ConfigItem::createWithCallback(
            row.caption, [this, handler = row.handler](eng::Ref* sender) { (this->*handler)(sender); },
            row.on ? MenuItemToggleOnOff::ON : MenuItemToggleOnOff::OFF);
        // A row that could not be made is skipped, and the window still opens with the others.
        if (item) contentList->pushBackCustomItem(item);
    }
    contentList->setGravity(eng::ui::ListView::Gravity::CENTER_HORIZONTAL);
    return true;
}

void ConfigScene::onToggleBgm(eng::Ref* sender) {
    bool on = false;
    // The music keeps playing at no volume, so it comes back where it is.
    if (store(sender, &app::svd::SvdData::bgmOn, on)) ruk::snd::SoundMgr::SetBgmVolume(on ? 1.0f : 0.0f);
}

void ConfigScene::onToggleSe(eng::Ref* sender) {
    bool on = false;
    if (store(sender, &app::svd::SvdData::seOn, on))
        eng::AudioEngine::getInstance().setEffectsVolume(on ? 1.0f : 0.0f);
}

void ConfigScene::onToggleNotify(eng::Ref* sender) {
    bool on = false;
    if (!store(sender, &app::svd::SvdData::notifyOn, on)) return;
    if (on) {
        LN::on();
    } else {
        LN::off();
    }
}

void ConfigScene::registerTag() {
    registerScreen<ConfigScene>(SceneTag::Config);
}

}  // namespace mirel::scene::home::sub
