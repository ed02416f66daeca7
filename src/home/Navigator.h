#pragma once

#include "engine/scene/Node.h"

namespace eng {
class Menu;
class Ref;
}  // namespace eng

// The home scene's navigation bar: level, experience gauge and points above, the screen
// buttons below, just over the ad banner. Buttons only dispatch the home scene's events.
// When the saved values change, `updateLabel(true)` rolls the counters to them.
class Navigator : public eng::Node {
public:
    // Node tags of the bar's children.
    static constexpr int TAG_MAIN_MENU = 0;
    static constexpr int TAG_STREET = 1;
    static constexpr int TAG_ITEM = 2;
    static constexpr int TAG_BOOK = 3;
    static constexpr int TAG_SHARE = 4;
    static constexpr int TAG_RECOMMEND = 5;
    static constexpr int TAG_STORY = 6;
    static constexpr int TAG_MENU = 7;
    static constexpr int TAG_BOOK_MENU = 9;
    static constexpr int TAG_BOOK_GIRL = 10;
    static constexpr int TAG_BOOK_ZOMBIE = 11;
    static constexpr int TAG_BOOK_OLDBOY = 12;
    static constexpr int TAG_LEVEL_LABEL = 13;
    static constexpr int TAG_POINTS_LABEL = 14;
    static constexpr int TAG_LEVEL_BADGE = 15;
    static constexpr int TAG_GAUGE_BACK = 16;
    static constexpr int TAG_GAUGE_BAR = 17;
    static constexpr int TAG_POINTS_PANEL = 18;
    // The tutorial points at the items button by this name.
    static constexpr const char* ITEM_BUTTON_NAME = "btnItem";

    // None when the bar cannot be built.
    static Navigator* create();

    // The upper band, measured down from the top of the screen.
    [[nodiscard]] static float getHeightOfUpper();
    // The ad banner's room plus the lower band, measured up from the bottom.
    [[nodiscard]] static float getHeightOfLower();

    bool init() override;

    // Reloads points, level and experience from the saved game; animated, the counters
    // roll there after half a second, else they jump.
    void updateLabel(bool animated);
    // Whether the roll is still running.
    [[nodiscard]] bool isScheduled() const { return animating; }
    void showBookLayer(bool visible);

    // For the tutorial: bar buttons 1..7.
    void setStreetButtonEnabled(bool enabled);
    void setItemButtonEnabled(bool enabled);
    void setBookButtonEnabled(bool enabled);
    void setShareButtonEnabled(bool enabled);
    // Stays disabled while the offer wall is off.
    void setRecomButtonEnabled(bool enabled);
    void setStoryButtonEnabled(bool enabled);
    void setMenuButtonEnabled(bool enabled);

    void onTapStreet(eng::Ref* sender);
    void onTapItem(eng::Ref* sender);
    void onTapBook(eng::Ref* sender);
    void onTapShare(eng::Ref* sender);
    void onTapRecommend(eng::Ref* sender);
    void onTapStory(eng::Ref* sender);
    void onTapMenu(eng::Ref* sender);
    void onTapBookOfOldboy(eng::Ref* sender);
    void onTapBookOfZombie(eng::Ref* sender);
    void onTapBookOfGirl(eng::Ref* sender);

    // The per-frame roll; scheduled by an animated update.
    void update(float dt) override;

protected:
    friend class eng::Factory;
    Navigator() = default;

private:
    void setButtonEnabled(int tag, bool enabled);
    // Closes the book menu and sends `eventName` (none: no event).
    void tapped(const char* eventName);

    int fromPoints = -1;
    int toPoints = -1;
    int fromLevel = -1;
    int toLevel = -1;
    float fromGauge = -1.f;
    float toGauge = -1.f;
    float elapsed = 0.f;
    bool animating = false;
    eng::Menu* mainMenu = nullptr;
};
