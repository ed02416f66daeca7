/*
 * Shows the title picture with a start and a social button and leads on to the tutorial or the
 * home scene. update walks the step from the fade-in to the wait for the player and, after a start
 * tap, through the fade-out to the scene change. Taps and the back key count only during that
 * wait, so nothing can interrupt a fade. On low screens the picture and the start button shrink or
 * move by one common factor. init also has the next scene's sheets decoded ahead.
 */
#include "startup/TitleScene.h"

#include "app/App.h"
#include "app/Settings.h"
#include "app/scene/SceneFactory.h"
#include "common/NodeHelpers.h"
#include "framework/snd/SoundMgr.h"
#include "home/Background.h"
#include "home/HomeScene.h"
#include "platform/Alert.h"
#include "platform/GoogleAnalytics.h"
#include "street/Mirel.h"
#include "street/ZTamami.h"

#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListenerKeyboard.h"
#include "engine/menu/Menu.h"
#include "engine/menu/MenuItemLabel.h"
#include "engine/platform/Dialogs.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"

#include <algorithm>
#include <cmath>

namespace mirel::scene::title {

namespace {
constexpr int kFadeFrames = 30;
constexpr float kStartButtonY = 512;
constexpr const char* kSheet = "ui/title.plist";
// Serves as the key under which the texture is dropped on leaving, so it has to name the picture
// that kSheet uses; otherwise the texture stays cached.
constexpr const char* kPicture = "ui/title.png";  // the sheet's
// The picture's height; a shorter screen shows it whole, shrunk, with its sky beside it.
constexpr float kPictureHeight = 2208;
constexpr float kVersionFontSize = 32;
constexpr int kSideStrips = 32;

// The picture's own sky, top to bottom: its colours at 0, 0.45 and 1 of the height.
eng::Color4B skyAt(float t) {
    const eng::Color4B top(255, 214, 196, 255), middle(255, 240, 220, 255), bottom(255, 226, 184, 255);
    const bool upper = t < 0.45f;
    const eng::Color4B& a = upper ? top : middle;
    const eng::Color4B& b = upper ? middle : bottom;
    // Position within the half in use, from 0 to 1. At t = 0.225 it is 0.5, so green lies midway
    // between 214 and 240, at 227; at t = 0.725 it is 0.5 again, between 240 and 226, giving 233.
    const float k = upper ? t / 0.45f : (t - 0.45f) / 0.55f;
    // The bytes are widened to int before the subtraction, so a channel that falls, as green does
    // in the lower half, gives a negative difference and not a wrapped one.
    auto mix = [k](uint8_t x, uint8_t y) { return static_cast<uint8_t>(std::lround(x + (y - x) * k)); };
    return {mix(a.r, b.r), mix(a.g, b.g), mix(a.b, b.b), 255};
}

// Strips of the sky on both sides of a picture `pictureWidth` wide, centred on the screen.
void fillSides(eng::Node* parent, float width, float height, float pictureWidth) {
    // On a screen 1000 wide with a picture of 800 this is 100, and the bands start at x = 0 and x
    // = 900.
    const float side = (width - pictureWidth) / 2.f;
    const float strip = height / kSideStrips;
    for (int i = 0; i < kSideStrips; ++i) {
        // Sampled at the middle of the strip, counted from the top: the first of the 32 takes the
        // colour at 1/64 of the height.
        const eng::Color4B color = skyAt((static_cast<float>(i) + 0.5f) / kSideStrips);
        const float y = height - strip * static_cast<float>(i + 1);
        for (float x : {0.f, width - side}) {
            // One unit higher than its share, so that neighbours overlap and rounding leaves no
            // line between them.
            if (eng::LayerColor* band = eng::LayerColor::create(color, side, strip + 1.f)) {
                band->setPosition(x, y);
                parent->addChild(band);
            }
        }
    }
}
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
    // A screen 1656 high gives 0.75: the picture's scale falls from 2 to 1.5 and the start button
    // moves from y = 512 to 384. From 2208 upwards it stays 1.
    const float fit = std::min(1.f, m_Height / kPictureHeight);
    if (Background* picture = Background::createWithFilename(this, kSheet, "title01.png", "title02.png",
                                                             2.0f * fit, {0.5f, 0.5f});
        picture != nullptr && fit < 1.f) {
        fillSides(this, m_Width, m_Height, picture->getContentSize().width);
    }

    eng::Menu* buttons = CreateMenu(this, TAG_MENU, {0, 0});
    if (!buttons) return false;
    buttons->setEnabled(false);  // until the fade-in is over
    eng::MenuItemLabel* start = CreateMenuItemLabelWithSpriteFrame(
        buttons, TAG_START, "start.png", [this](eng::Ref* sender) { onTapStart(sender); },
        {m_Width / 2, kStartButtonY * fit}, {0.5f, 0.5f});
    eng::MenuItemLabel* social = CreateMenuItemLabelWithSpriteFrame(
        buttons, TAG_SOCIAL, "tweet_oji.png", [this](eng::Ref* sender) { onTapSocial(sender); }, {384, 32},
        {1, 0});
    // On a short screen the lowered start button stays clear of the social one.
    if (start != nullptr && social != nullptr) {
        // The lowest centre at which the start button clears the social one by 8: with a social
        // top edge at 200 and a start button 100 high, 200 + 50 + 8 = 258. It is raised only if
        // the two really overlap; side by side they may share a height.
        const float clear = social->getBoundingBox().getMaxY() + start->getContentSize().height * 0.5f + 8.f;
        if (start->getPositionY() < clear && start->getBoundingBox().intersectsRect(social->getBoundingBox()))
            start->setPositionY(clear);
    }
    CreateSpriteFrame(this, TAG_SOCIAL_CAPTION, "tweet.png", {384, 64}, {0, 0});
    CreateLabelWithDefaultTTF(this, TAG_VERSION, {m_Width, m_Height}, {1, 1}, kVersionFontSize,
                              eng::Color4B::BLACK, app::Settings::kAppVersion);
    // The street behind the start button decodes while the title is shown.
    const int look = app::App::m_Instance->m_Svd.m_Data.girl.look;
    eng::SpriteFrameCache::getInstance().prefetchSpriteFramesWithFiles(
        {home::HomeScene::BACKGROUND_SHEET, Mirel::getGirlSheet(look), ZTamami::SHEET});
    return true;
}

eng::Menu* TitleScene::menu() const {
    // Null if the menu is not there, which is why callers test the result.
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
                // The menu was created disabled; it opens together with the step that the tap
                // handlers check.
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
                // Set before the change is requested, so that a further frame of this scene cannot
                // request it again.
                step = STEP_DONE;
                // Read at the very end, from the saved game as it stands then. Without an app
                // instance the home scene is chosen.
                const bool tutorial = app::App::m_Instance && app::App::m_Instance->m_Svd.isTutorial();
                // The big picture is the title's alone: it goes with the title's sprites.
                eng::TextureCache::getInstance().removeTextureForKey(kPicture);
                NextScene(tutorial ? app::SCENE_TUTORIAL_HOME : app::SCENE_HOME);
            }
            break;
        default:
            break;  // waiting for the player, or gone
    }
}

void TitleScene::onTapStart(eng::Ref*) {
    if (step != STEP_WAIT_PLAYER) return;
    // The first tap moves the step on at once, so a second one fails the check above; the fade
    // itself starts with the next update.
    step = STEP_FADE_OUT;
    ruk::snd::SoundMgr::StopBGM(kFadeFrames);
    ruk::snd::SoundMgr::PlaySE(app::gmd::SE_BELL);
    if (auto* buttons = menu()) buttons->setEnabled(false);
}

void TitleScene::onTapSocial(eng::Ref*) {
    if (step != STEP_WAIT_PLAYER) return;
    // The step is left alone, so the title still works when the player comes back from the page.
    eng::Dialogs::getInstance().openURL(app::Settings::kSocialPageUrl);
}

void TitleScene::onBackKey() {
    if (step != STEP_WAIT_PLAYER) return;
    Alert::show("ゲームを終了しますか？", "", "はい", "いいえ", [this, watch = lifetime.watch()](int button) {
        // The answer may come after the title has gone, so the watch is checked before the scene
        // is used.
        if (SceneLifetime::alive(watch)) dialogCallbackExitGame(button);
    });
}

void TitleScene::dialogCallbackExitGame(int button) {
    if (button != 1) return;
    // Ends the step machine first: while the app closes, no tap or frame can start a change of
    // scene.
    step = STEP_DONE;
    ruk::frm::SceneFrame::AppExit();
}

void TitleScene::registerId() {
    SceneFactory::add<TitleScene>(app::SCENE_TITLE);
}

}  // namespace mirel::scene::title
