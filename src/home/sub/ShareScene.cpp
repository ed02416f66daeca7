/*
 * Offers two gifts and grants one of them when a post or a reward video succeeds and the half-day
 * rule allows it. Posts go out through SocialShare and videos through AdsManager, and both routes
 * end in dialogCallbackShare, which compares the clock with the saved time of the last gift, then
 * updates stock and time and commits them. The video route first asks for confirmation, then shows
 * the loading screen and stops the music; its result handler hides the one and, once the video is
 * over or has failed, restarts the other.
 */
#include "home/sub/ShareScene.h"

#include "app/App.h"
#include "app/Settings.h"
#include "common/HomeMusic.h"
#include "common/NodeHelpers.h"
#include "common/Nowloading.h"
#include "common/Popup.h"
#include "common/TapSound.h"
#include "data/DataManager.h"
#include "framework/snd/SoundMgr.h"
#include "framework/sys/Saturate.h"
#include "home/sub/SocialShare.h"
#include "platform/Alert.h"
#include "platform/ads/AdsManager.h"
#include "street/Mirel.h"
#include "street/ZTrap.h"

#include "engine/menu/Menu.h"
#include "engine/platform/Dialogs.h"
#include "engine/render/Sprite.h"
#include "engine/text/Label.h"
#include "engine/time/Clock.h"
#include "engine/time/Random.h"

namespace mirel::scene::home::sub {

namespace {

constexpr const char* kPostLine = "女子高校生ゾンビが愛したのは…！？\n新しいとびらを開くゲームはこちら！";
constexpr int kBgmFadeFrames = 30;
constexpr float kRewardPopupDelay = 1.5f;
constexpr float kButtonY = 280;
constexpr int kNoon = 12;

// Video codes.
constexpr int kVideoStarted = 1;
constexpr int kVideoWatched = 2;
constexpr int kVideoClosedEarly = 3;  // skipped: no reward, and no failure

}  // namespace

// After a gift on day 40 at 10:00, 11:59 that day is refused, 12:00 is accepted as the other half,
// and 9:00 on day 41 is accepted by the day test. On 1 January tm_yday falls back to 0, so the day
// test fails and the year test has to carry it. The rule counts half-days, not elapsed hours: a
// gift at 11:59 allows the next at 12:00.
bool ShareScene::isRewardDue(const std::tm& now, int32_t lastYday, int32_t lastYear, int32_t lastHour) {
    const bool otherHalf = (now.tm_hour < kNoon) != (lastHour < kNoon);
    return now.tm_yday > lastYday || now.tm_year > lastYear || otherHalf;
}

std::string ShareScene::getPostMessage() {
    return std::string(kPostLine) + "\n" + app::Settings::kHashtag;
}

bool ShareScene::init() {
    // The frames, items, text and menu become children of the panel and use its coordinates, so
    // placing and fitting the panel at the end carries them all along.
    eng::Sprite* panel =
        CreateSpriteFrame(this, TAG_PANEL, "info_wind.png", {0, 0}, eng::Vec2::ANCHOR_BOTTOM_LEFT);
    // Without the panel the buttons still work, from a menu on the screen itself.
    eng::Node* holder = panel ? static_cast<eng::Node*>(panel) : this;

    const eng::Vec2& middle = eng::Vec2::ANCHOR_MIDDLE;
    CreateSpriteFrame(holder, TAG_LEFT_FRAME, "cmn_item_wind02.png", {302, 800}, middle);
    CreateSpriteFrame(holder, TAG_LEFT_ITEM, ZTrap::getTrapPath(ITEM_HOIHOI), {302, 800}, middle, 1.4f);
    CreateSpriteFrame(holder, TAG_RIGHT_FRAME, "cmn_item_wind02.png", {788, 800}, middle);
    CreateSpriteFrame(holder, TAG_RIGHT_ITEM, ZTrap::getTrapPath(ITEM_POWDER), {788, 800}, middle, 1.4f);
    if (eng::Label* promise =
            CreateLabelWithDefaultTTF(holder, TAG_PROMISE, {545, 500}, middle, 42, eng::Color4B::BLACK,
                                      "友達に教えてくれたら、どちらか一つ\nプレゼントしちゃうよー\n("
                                      "あいてむが貰えるのは１２時間に１回)")) {
        promise->setHorizontalAlignment(eng::TextHAlignment::CENTER);
    }

    eng::Menu* menu = CreateMenu(holder, TAG_MENU, {0, 0});
    // Only a set m_NoMovieRewardAd removes the video button; without an App instance it is
    // offered.
    const bool videos = !(app::App::m_Instance && app::App::m_Instance->m_NoMovieRewardAd);
    const eng::Vec2 leftMiddle = eng::Vec2::ANCHOR_MIDDLE_LEFT;
    const eng::Vec2 rightMiddle = eng::Vec2::ANCHOR_MIDDLE_RIGHT;
    CreateMenuItemLabelWithSpriteFrame(
        menu, TAG_LINE, "info_line.png", [this](eng::Ref* s) { onTapLine(s); }, {120, kButtonY}, leftMiddle);
    CreateMenuItemLabelWithSpriteFrame(
        menu, TAG_FACEBOOK, "info_fb.png", [this](eng::Ref* s) { onTapFacebook(s); },
        {videos ? 431.f : 545.f, kButtonY}, middle);
    // With videos the row is 120, 431, 659 and 970, the outer two anchored by their outer edges.
    // Without them Facebook moves to the centre at 545 and Twitter takes the right end at 970,
    // anchor included, so the row keeps its width.
    CreateMenuItemLabelWithSpriteFrame(
        menu, TAG_TWITTER, "info_twitter.png", [this](eng::Ref* s) { onTapTwitter(s); },
        {videos ? 659.f : 970.f, kButtonY}, videos ? middle : rightMiddle);
    if (videos) {
        CreateMenuItemLabelWithSpriteFrame(
            menu, TAG_MOVIE, "labo_film_on.png", [this](eng::Ref* s) { onTapMovieReward(s); },
            {970, kButtonY}, rightMiddle);
    }
    if (panel) {
        panel->setPosition(adjustContentCenter(panel->getContentSize()));
        fitToScreen(panel, {eng::Vec2::ZERO, panel->getContentSize()});
    }

    // The picture posted with the text; never shown here.
    const int look = app::App::m_Instance ? app::App::m_Instance->m_Svd.getGirlState()->look : 1;
    // It hangs on the screen and not on the panel, because the Facebook and Twitter handlers look
    // it up with getChildByTag on the screen. Without an App instance look 1 is used.
    if (eng::Sprite* girl = CreateSpriteFrame(this, TAG_PICTURE, Mirel::getGirlStopPath(look), {0, 0},
                                              eng::Vec2::ANCHOR_BOTTOM_LEFT)) {
        girl->setVisible(false);
    }
    return true;
}

void ShareScene::onTapLine(eng::Ref*) {
    SocialShare::postToLine(getPostMessage(), &ShareScene::dialogCallbackShare);
    playTapSound();
}

void ShareScene::onTapFacebook(eng::Ref*) {
    SocialShare::postWithPicture(SocialShare::Network::Facebook,
                                 dynamic_cast<eng::Sprite*>(getChildByTag(TAG_PICTURE)), getPostMessage(),
                                 getPostMessage(), &ShareScene::dialogCallbackShare);
    playTapSound();
}

void ShareScene::onTapTwitter(eng::Ref*) {
    // Without a picture Twitter gets the message alone, no hashtag line.
    SocialShare::postWithPicture(SocialShare::Network::Twitter,
                                 dynamic_cast<eng::Sprite*>(getChildByTag(TAG_PICTURE)), getPostMessage(),
                                 kPostLine, &ShareScene::dialogCallbackShare);
    playTapSound();
}

// Each early return comes before the first write, so a refused or failed call gives nothing and
// leaves the time of the last gift as it was.
void ShareScene::dialogCallbackShare(int result) {
    if (result == 0 || !app::App::m_Instance) return;
    app::svd::AppSvd& svd = app::App::m_Instance->m_Svd;
    const std::time_t seconds = static_cast<std::time_t>(eng::Clock::now().sec);
    std::tm now{};
    // The rule works on local time; if the conversion fails, no gift is given.
    if (!localtime_r(&seconds, &now)) return;
    if (!isRewardDue(now, svd.m_Data.shareYday, svd.m_Data.shareYear, svd.m_Data.shareHour)) return;

    // The lowest bit of the draw decides: 7 is odd and gives the powder, 8 is even and gives the
    // hoihoi.
    const int id = (eng::Random::mt().next() & 1U) ? ITEM_POWDER : ITEM_HOIHOI;
    app::svd::TrapRecord* record = svd.getTrapRecord(id);
    if (!record) return;
    // The saturating add is there so that a full counter stays at its limit instead of wrapping
    // round.
    record->stock = ruk::sys::saturatingAdd(record->stock, 1);
    record->received = ruk::sys::saturatingAdd(record->received, 1);
    svd.m_Data.shareYday = now.tm_yday;
    svd.m_Data.shareYear = now.tm_year;
    svd.m_Data.shareHour = now.tm_hour;
    // Committed after both the stock and the three time fields are set, so a saved gift comes with
    // the time that holds back the next one.
    svd.Commit();

    // The gift is already saved here; a missing table entry costs only the name in the popup.
    const DTrap* item = DataManager::getInstance()->fetchTrap(id);
    Popup::show(ZTrap::getTrapPath(id), (item ? item->name : std::string()) + "を\n手に入れました", nullptr,
                kRewardPopupDelay);
}

void ShareScene::onTapMovieReward(eng::Ref*) {
    Alert::show("動画広告を再生しますか？", "", "はい", "いいえ",
                &ShareScene::dialogCallbackMovieRewardConfirm);
}

void ShareScene::dialogCallbackMovieRewardConfirm(int answer) {
    // Any answer but 1 leaves before the loading screen appears and the music stops.
    if (answer != 1) return;
    if (Nowloading* loading = Nowloading::getInstance()) loading->show();
    ruk::snd::SoundMgr::StopBGM(kBgmFadeFrames);
    // No video at all never answers: it is a failure, or the loading screen would stay.
    if (!AdsManager::showMovieReward(&ShareScene::dialogCallbackMovieRewardResult))
        dialogCallbackMovieRewardResult(0);
}

// Code 1 only hides the loading screen and returns, so the home music does not start over the
// running video. Code 2 grants the gift, 3 does nothing more, and any other code, such as the 0
// passed in when no video could be shown, brings up the failure message; these all restart the
// music.
void ShareScene::dialogCallbackMovieRewardResult(int code) {
    if (Nowloading* loading = Nowloading::getInstance()) loading->hide();
    if (code == kVideoStarted) return;
    if (code == kVideoWatched) {
        // 1 is the answer of a successful post, so videos and posts share one half-day limit.
        dialogCallbackShare(1);
    } else if (code != kVideoClosedEarly) {
        eng::Dialogs::getInstance().messageBox("動画広告の再生に失敗しました", "");
    }
    playHomeBGM();
}

void ShareScene::registerTag() {
    registerScreen<ShareScene>(SceneTag::Share);
}

}  // namespace mirel::scene::home::sub
