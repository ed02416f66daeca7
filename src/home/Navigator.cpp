/*
 * Builds the home scene's bar out of child nodes that are found again by tag, and rolls its
 * points, level and gauge to the saved values. updateLabel turns the last targets into starting
 * values, loads new targets and leaves the drawing to update; an unanimated call runs that same
 * update once with a huge time step. Most taps end in tapped, which shuts the book menu and sends
 * an event, while the book button only toggles that menu. The labels and menus have to exist
 * first, because update and the button setters silently skip a child they cannot find.
 */
#include "home/Navigator.h"

#include "app/App.h"
#include "common/NodeHelpers.h"
#include "common/ScreenMeasures.h"
#include "common/TapSound.h"
#include "data/DTrap.h"
#include "home/HomeEvents.h"
#include "platform/ads/AdsManager.h"

#include "engine/event/EventDispatcher.h"
#include "engine/menu/Menu.h"
#include "engine/menu/MenuItem.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/text/Label.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

constexpr float kUpperHeight = 256.f;
constexpr float kLowerBand = 256.f;
constexpr float kBarButtonY = 119.f;
// The roll waits half a second after an update, then runs for one.
constexpr float kRollDelay = 0.5f;
// update subtracts a literal 1 from the elapsed time to shape its curve, so the curve ends on the
// target only while this length is one second.
constexpr float kRollLength = 1.f;

// From the points label's right edge to the coin on the panel.
constexpr float kPointsRoom = 250.f;

const eng::Vec2 kBottomLeft(0.f, 0.f);
const eng::Vec2 kMiddle(0.5f, 0.5f);

}  // namespace

Navigator* Navigator::create() {
    return eng::create<Navigator>();
}

float Navigator::getHeightOfUpper() {
    return kUpperHeight;
}

// Grows with the banner: one 100 high gives 356. Screens that must stay clear of the bar read this
// without needing a Navigator.
float Navigator::getHeightOfLower() {
    return getAdBannerSize().height + kLowerBand;
}

bool Navigator::init() {
    if (!eng::Node::init()) return false;
    const eng::Size visible = eng::Director::getInstance().getVisibleSize();
    const float h = visible.height;
    const float b = getAdBannerSize().height;
    setAnchorPoint(eng::Vec2(0.5f, 0.f));
    setPosition(eng::Vec2(visible.width * 0.5f, 0.f));

    CreateSpriteFrame(this, TAG_POINTS_PANEL, "cmn_cmd_pt.png", eng::Vec2(134, h - 234), kBottomLeft);
    CreateSpriteFrame(this, TAG_GAUGE_BACK, "cmd_ver_lv_1.png", eng::Vec2(228, h - 142), kBottomLeft);
    CreateSpriteFrame(this, TAG_GAUGE_BAR, "cmn_cmd_lv_2.png", eng::Vec2(244, h - 106), kBottomLeft);
    CreateSpriteFrame(this, TAG_LEVEL_BADGE, "cmn_cmd_lv_3.png", eng::Vec2(112, h - 146), kBottomLeft);

    // One row per button, shared by the bar and the book menu. The handler is a member function
    // pointer, so each row can name its own method.
    struct BarButton {
        int tag;
        const char* name;
        const char* normal;
        const char* pressed;
        eng::Vec2 position;
        void (Navigator::*onTap)(eng::Ref*);
    };
    // The y of the five lower buttons starts from the banner height b, so a taller banner lifts
    // them, while story and menu hang from the top of the screen through h.
    const BarButton barButtons[] = {
        {TAG_STREET,
         "",
         "cmn_cmd_001_n.png",
         "cmn_cmd_001_d.png",
         {-484, b + kBarButtonY},
         &Navigator::onTapStreet},
        {TAG_ITEM,
         ITEM_BUTTON_NAME,
         "cmn_cmd_002_n.png",
         "cmn_cmd_002_d.png",
         {-242, b + kBarButtonY},
         &Navigator::onTapItem},
        {TAG_BOOK, "", "cmn_cmd_003_n.png", "cmn_cmd_003_d.png", {0, b + kBarButtonY}, &Navigator::onTapBook},
        {TAG_SHARE,
         "",
         "cmn_cmd_004_n.png",
         "cmn_cmd_004_d.png",
         {242, b + kBarButtonY},
         &Navigator::onTapShare},
        {TAG_RECOMMEND,
         "",
         "cmn_cmd_005_n.png",
         "cmn_cmd_005_d.png",
         {484, b + kBarButtonY},
         &Navigator::onTapRecommend},
        {TAG_STORY, "", "cmn_cmd_006_n.png", "cmn_cmd_006_d.png", {-242, h - 127}, &Navigator::onTapStory},
        {TAG_MENU, "", "cmn_cmd_010_n.png", "cmn_cmd_010_d.png", {0, h - 127}, &Navigator::onTapMenu},
    };
    std::vector<eng::MenuItem*> items;
    // The handler pointer is copied into the lambda, because the table is a local of init and is
    // gone by the time a button is tapped.
    for (const BarButton& button : barButtons) {
        // The disabled picture is the normal one, tinted grey.
        CreateMenuButtonWithSpriteFrame(
            &items, button.tag, button.name, button.normal, button.pressed, button.normal,
            [this, onTap = button.onTap](eng::Ref* sender) { (this->*onTap)(sender); }, button.position,
            kMiddle, nullptr, true);
    }
    // setButtonEnabled looks its buttons up through this pointer and does nothing while it is
    // null, so it has to be set before the recommend button is adjusted below.
    mainMenu = CreateMenu(this, items, TAG_MAIN_MENU, eng::Vec2::ZERO);
    setRecomButtonEnabled(true);  // grey while the offer wall is off

    // These are placed by their bottom left corner, unlike the bar buttons, which are placed by
    // their centre. They live in a menu of their own, so they show and hide together and
    // setButtonEnabled does not reach them.
    const BarButton bookButtons[] = {
        {TAG_BOOK_OLDBOY, "", "cmn_cmd_009.png", "", {-220, b + 441}, &Navigator::onTapBookOfOldboy},
        {TAG_BOOK_GIRL, "", "cmn_cmd_007.png", "", {94, b + 279}, &Navigator::onTapBookOfGirl},
        {TAG_BOOK_ZOMBIE, "", "cmn_cmd_008.png", "", {-500, b + 279}, &Navigator::onTapBookOfZombie},
    };
    std::vector<eng::MenuItem*> bookItems;
    for (const BarButton& button : bookButtons) {
        CreateMenuButtonWithSpriteFrame(
            &bookItems, button.tag, "", button.normal, "", "",
            [this, onTap = button.onTap](eng::Ref* sender) { (this->*onTap)(sender); }, button.position,
            kBottomLeft);
    }
    CreateMenu(this, bookItems, TAG_BOOK_MENU, eng::Vec2::ZERO);

    // Both labels start empty; the updateLabel call below writes the first numbers. The targets
    // start at -1, so a saved 0 still counts as a change and gets drawn.
    CreateLabelWithBMFont(this, TAG_POINTS_LABEL, "fonts/cmn_num.fnt", eng::Vec2(480, h - 220),
                          eng::Vec2(1.f, 0.f), eng::TextHAlignment::RIGHT, eng::Color3B::WHITE, "");
    CreateLabelWithBMFont(this, TAG_LEVEL_LABEL, "fonts/cmn_num2.fnt", eng::Vec2(184, h - 128),
                          eng::Vec2(0.5f, 0.f), eng::TextHAlignment::CENTER, eng::Color3B::WHITE, "");

    showBookLayer(false);
    updateLabel(false);
    // Asked for once, when the home scene builds its bar: the icons at the top left, the
    // banner centred at the bottom.
    AdsManager::showIcon(4.f, 4.f);
    AdsManager::showBanner(1, 0);
    return true;
}

// The old target becomes the new start, and the clock starts below zero so that update waits out
// the delay. A record that is missing leaves its target as it was, so that counter does not move.
void Navigator::updateLabel(bool animated) {
    fromPoints = toPoints;
    fromLevel = toLevel;
    fromGauge = toGauge;
    elapsed = -kRollDelay;

    if (app::App::m_Instance != nullptr) {
        app::svd::AppSvd& svd = app::App::m_Instance->m_Svd;
        if (const app::svd::TrapRecord* purse = svd.getTrapRecord(ITEM_POINTS)) toPoints = purse->stock;
        if (const MirelState* girl = svd.getGirlState()) {
            toLevel = girl->level;
            // Converted to float before dividing, since 30 of 120 would be 0 in whole numbers
            // instead of 0.25. A nextExp of 0 would divide by zero, so it counts as a full gauge,
            // and anything above full is cut to 1.
            const float fill =
                girl->nextExp != 0 ? static_cast<float>(girl->exp) / static_cast<float>(girl->nextExp) : 1.f;
            toGauge = girl->nextExp == 0 || fill >= 1.f ? 1.f : fill;
        }
    }

    if (animated) {
        animating = true;
        scheduleUpdate();
    } else {
        // The largest float takes the clock past the roll length in one call, so update clamps it,
        // stops the schedule and draws the final values at once.
        update(std::numeric_limits<float>::max());
    }
}

// Draws one step of the roll. A counter whose start equals its target is left alone, and the last
// step clears animating before drawing so that the points label gets the exact target.
void Navigator::update(float dt) {
    elapsed += dt;
    if (elapsed < 0.f) return;
    if (elapsed > kRollLength) {
        elapsed = kRollLength;
        animating = false;
        unscheduleUpdate();
    }
    // Cubic ease-out: fast at first, slow towards the end. At 0 seconds k is 0, at 0.5 it is
    // already 0.875, and at 1 it is 1.
    const float t = elapsed - 1.f;
    const float k = t * t * t + 1.f;

    if (fromPoints != toPoints) {
        if (auto* label = dynamic_cast<eng::Label*>(getChildByTag(TAG_POINTS_LABEL))) {
            // Going from 100 to 250 at k 0.875, the step is 131.25 rounded up to 132, so the label
            // shows 232.
            const float step = std::ceil((static_cast<float>(toPoints) - static_cast<float>(fromPoints)) * k);
            // Float steps are coarse near the purse's ceiling: the roll stays between its two
            // values and ends exactly on the target.
            const double low = std::min(fromPoints, toPoints);
            const double high = std::max(fromPoints, toPoints);
            const double rolled = std::clamp(static_cast<double>(fromPoints) + step, low, high);
            label->setString(std::to_string(animating ? static_cast<int>(rolled) : toPoints));
            // The last argument climbs from 1 to 1.5 at k 0.5 and falls back to 1 at the end of
            // the roll, so the label finishes with the plain value.
            FitLabelWidth(label, kPointsRoom, k < 0.5f ? k + 1.f : 2.f - k);
        }
    }
    // The level is not rolled: it switches to the new number on the first step after the delay.
    if (fromLevel != toLevel) {
        if (auto* label = dynamic_cast<eng::Label*>(getChildByTag(TAG_LEVEL_LABEL))) {
            label->setString(std::to_string(toLevel));
        }
    }
    if (fromGauge != toGauge) {
        if (eng::Node* bar = getChildByTag(TAG_GAUGE_BAR)) {
            // A fill that went down means a level-up: no easing back through the old level.
            bar->setScaleX(fromGauge > toGauge ? toGauge : fromGauge + (toGauge - fromGauge) * k);
        }
    }
}

void Navigator::showBookLayer(bool visible) {
    if (eng::Node* books = getChildByTag(TAG_BOOK_MENU)) books->setVisible(visible);
}

// Reaches bar buttons only, by their tag in the main menu. An unknown tag or a child that is not a
// menu item is ignored.
void Navigator::setButtonEnabled(int tag, bool enabled) {
    if (mainMenu == nullptr) return;
    if (auto* button = dynamic_cast<eng::MenuItem*>(mainMenu->getChildByTag(tag)))
        button->setEnabled(enabled);
}

void Navigator::setStreetButtonEnabled(bool enabled) {
    setButtonEnabled(TAG_STREET, enabled);
}
void Navigator::setItemButtonEnabled(bool enabled) {
    setButtonEnabled(TAG_ITEM, enabled);
}
void Navigator::setBookButtonEnabled(bool enabled) {
    setButtonEnabled(TAG_BOOK, enabled);
}
void Navigator::setShareButtonEnabled(bool enabled) {
    setButtonEnabled(TAG_SHARE, enabled);
}
// Without an app instance the wall counts as on, so the caller's wish stands.
void Navigator::setRecomButtonEnabled(bool enabled) {
    // With the offer wall switched off the button would lead nowhere.
    const bool wall = !(app::App::m_Instance && app::App::m_Instance->m_NoWallAd);
    setButtonEnabled(TAG_RECOMMEND, enabled && wall);
}
void Navigator::setStoryButtonEnabled(bool enabled) {
    setButtonEnabled(TAG_STORY, enabled);
}
void Navigator::setMenuButtonEnabled(bool enabled) {
    setButtonEnabled(TAG_MENU, enabled);
}

// The book menu is closed before the event goes out, so listeners already find it hidden.
void Navigator::tapped(const char* eventName) {
    playTapSound();
    showBookLayer(false);
    if (eventName != nullptr) getEventDispatcher()->dispatchCustomEvent(eventName);
}

void Navigator::onTapStreet(eng::Ref*) {
    tapped(mirel::event::CALL_STREET);
}
void Navigator::onTapItem(eng::Ref*) {
    tapped(mirel::event::CALL_ITEM);
}
void Navigator::onTapShare(eng::Ref*) {
    tapped(mirel::event::CALL_SHARE);
}
void Navigator::onTapRecommend(eng::Ref*) {
    tapped(mirel::event::CALL_RECOMMEND);
}
void Navigator::onTapStory(eng::Ref*) {
    tapped(mirel::event::CALL_STORY);
}
void Navigator::onTapMenu(eng::Ref*) {
    tapped(mirel::event::CALL_MENU);
}
void Navigator::onTapBookOfOldboy(eng::Ref*) {
    tapped(mirel::event::CALL_BOOK_OLDBOY);
}
void Navigator::onTapBookOfZombie(eng::Ref*) {
    tapped(mirel::event::CALL_BOOK_ZOMBIE);
}
void Navigator::onTapBookOfGirl(eng::Ref*) {
    tapped(mirel::event::CALL_BOOK_GIRL);
}

// Does not use tapped, which would hide the book menu first and so make this toggle open it every
// time.
void Navigator::onTapBook(eng::Ref*) {
    playTapSound();
    if (eng::Node* books = getChildByTag(TAG_BOOK_MENU)) books->setVisible(!books->isVisible());
}
