#include "startup/TitleScene.h"

#include "app/App.h"
#include "app/Settings.h"
#include "common/NodeHelpers.h"
#include "framework/snd/SoundMgr.h"
#include "home/Background.h"
#include "platform/Alert.h"
#include "platform/GoogleAnalytics.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListenerKeyboard.h"
#include "engine/menu/Menu.h"
#include "engine/platform/Dialogs.h"
#include "engine/scene/Director.h"

namespace mirel::scene::title {

namespace {
constexpr int kFadeFrames = 30;
constexpr float kStartButtonY = 512;
constexpr float kVersionFontSize = 32;
}  // namespace

bool TitleScene::init() {
    if (!MyAppScene::init()) return false;
    setName("TitleScene");

    auto* keys = eng::EventListenerKeyboard::create();
    if (!keys) return false;
    keys->onKeyReleased = [this](eng::EventKeyboard::KeyCode key, eng::Event*) {
        if (key == eng::EventKeyboard::KeyCode::KEY_BACK) onBackKey();
    };
    eng::Director::getInstance().getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, this);

    GoogleAnalytics::sendScreen("タイトル");
    Background::createWithFilename(this, "ui/title.plist", "title01.png", "title02.png", 2.0f, {0.5f, 0.5f});

    eng::Menu* buttons = CreateMenu(this, TAG_MENU, {0, 0});
    if (!buttons) return false;
    buttons->setEnabled(false);  // until the fade-in is over
    CreateMenuItemLabelWithSpriteFrame(buttons, TAG_START, "start.png",
                                       [this](eng::Ref* sender) { onTapStart(sender); },
                                       {m_Width / 2, kStartButtonY}, {0.5f, 0.5f});
    CreateMenuItemLabelWithSpriteFrame(buttons, TAG_SOCIAL, "tweet_oji.png",
                                       [this](eng::Ref* sender) { onTapSocial(sender); }, {384, 32}, {1, 0});
    CreateSpriteFrame(this, TAG_SOCIAL_CAPTION, "tweet.png", {384, 64}, {0, 0});
    CreateLabelWithDefaultTTF(this, TAG_VERSION, {m_Width, m_Height}, {1, 1}, kVersionFontSize,
                              eng::Color4B::BLACK, app::Settings::kAppVersion);
    return true;
}

eng::Menu* TitleScene::menu() const {
    return dynamic_cast<eng::Menu*>(getChildByTag(TAG_MENU));
}

void TitleScene::update(float) {
    AppScene::Update();
    if (IsMiddleInteract()) return;
    switch (step) {
        case STEP_FADE_IN:
            FadeIn(kFadeFrames);
            step = STEP_WAIT_CLEAR;
            ruk::snd::SoundMgr::PlayBGM(app::gmd::BGM_TITLE, kFadeFrames);
            break;
        case STEP_WAIT_CLEAR:
            if (IsFadeClear()) {
                if (auto* buttons = menu()) buttons->setEnabled(true);
                step = STEP_WAIT_PLAYER;
            }
            break;
        case STEP_FADE_OUT:
            FadeOut(kFadeFrames);
            step = STEP_WAIT_MASK;
            break;
        case STEP_WAIT_MASK:
            if (IsFadeMask()) {
                step = STEP_DONE;
                const bool tutorial = app::App::m_Instance && app::App::m_Instance->m_Svd.isTutorial();
                NextScene(tutorial ? app::SCENE_TUTORIAL_HOME : app::SCENE_HOME);
            }
            break;
        default:
            break;  // waiting for the player, or gone
    }
}

void TitleScene::onTapStart(eng::Ref*) {
    if (step != STEP_WAIT_PLAYER) return;
    step = STEP_FADE_OUT;
    ruk::snd::SoundMgr::StopBGM(kFadeFrames);
    ruk::snd::SoundMgr::PlaySE(app::gmd::SE_BELL);
    if (auto* buttons = menu()) buttons->setEnabled(false);
}

void TitleScene::onTapSocial(eng::Ref*) {
    if (step != STEP_WAIT_PLAYER) return;
    eng::Dialogs::getInstance().openURL(app::Settings::kSocialPageUrl);
}

void TitleScene::onBackKey() {
    if (step != STEP_WAIT_PLAYER) return;
    Alert::show("ゲームを終了しますか？", "", "はい", "いいえ", [this, watch = lifetime.watch()](int button) {
        if (SceneLifetime::alive(watch)) dialogCallbackExitGame(button);
    });
}

void TitleScene::dialogCallbackExitGame(int button) {
    if (button != 1) return;
    step = STEP_DONE;
    ruk::frm::SceneFrame::AppExit();
}

}  // namespace mirel::scene::title
