#pragma once

#include "home/sub/HomeSubScene.h"

#include "engine/ui/PageView.h"

#include <string>
#include <vector>

namespace eng {
class MenuItem;
class Ref;
}  // namespace eng

namespace mirel::scene::home::sub {

// The zombie book: pages of nine zombie figures; kinds never picked are dark silhouettes
// that ignore taps. Arrows turn the pages.
class BookZombieScene : public HomeSubScene {
    friend class eng::Factory;

public:
    // Enters the screen under its tag (the game does so at launch).
    static void registerTag();

    static constexpr int TAG_PAGES = 0x35000002;
    // Used for the arrow menu and again for the figure menu on each page; they have different
    // parents, so a lookup by tag among one node's children stays unambiguous.
    static constexpr int TAG_MENU = 0x35000003;
    static constexpr int TAG_PREV = 0x35000004;
    static constexpr int TAG_NEXT = 0x35000005;
    static constexpr int PER_PAGE = 9;
    // About half of the full 255.
    static constexpr uint8_t SILHOUETTE_OPACITY = 126;

    [[nodiscard]] static bool isUnlocked(int picked) { return picked != 0; }
    // The sheets the book opens with: its picture and every zombie's figure.
    [[nodiscard]] static std::vector<std::string> sheets();

    [[nodiscard]] const char* getGAScreenName() const override { return "ずかん：ぞんび"; }
    bool init() override;

    void onTapZombie(eng::Ref* sender);
    void onTapPrevpage(eng::Ref* sender);
    void onTapNextpage(eng::Ref* sender);
    // Ignores both arguments and asks the page view itself, which lets init call it directly.
    void onPageViewCallback(eng::Ref* sender, eng::ui::PageView::EventType event);
    void prevpageEnabled(bool enabled);
    void nextpageEnabled(bool enabled);

protected:
    BookZombieScene() = default;

private:
    // How much the picture and its figures shrink on a screen too short for the lowest cards.
    [[nodiscard]] static float pageScale();
    [[nodiscard]] eng::ui::PageView* pages() const;
    void turnTo(ssize_t index);

    // Null until init has created the arrows.
    eng::MenuItem* nextArrow = nullptr;
    eng::MenuItem* prevArrow = nullptr;
};

}  // namespace mirel::scene::home::sub
