#pragma once

#include "home/sub/HomeSubScene.h"

#include <sys/types.h>

#include <string>

namespace eng {
class MenuItem;
class Ref;
namespace ui {
class PageView;
}  // namespace ui
}  // namespace eng

namespace mirel::scene::home::sub {

// The story list: one page per episode unlocked so far (every episode once the game has been
// cleared), each replayed through the player by a tap on its title.
class StoryScene : public HomeSubScene {
public:
    // Enters the screen under its tag (the game does so at launch).
    static void registerTag();

    static constexpr int TAG_PAGEVIEW = 0x37000002;
    static constexpr int TAG_MENU = 0x37000003;
    static constexpr int TAG_PREV = 0x37000004;
    static constexpr int TAG_NEXT = 0x37000005;
    static constexpr int TAG_TITLE_LABEL = 0;
    static constexpr int TAG_TITLE_GIRL = 1;

    [[nodiscard]] const char* getGAScreenName() const override { return "おはなし"; }
    bool init() override;
    // Notices the end of an episode started here.
    void update(float dt) override;

    void onTapTitle(eng::Ref* sender);
    void onTapPrevpage(eng::Ref* sender);
    void onTapNextpage(eng::Ref* sender);
    void onPageViewCallback(eng::Ref* sender, int event);
    void prevpageEnabled(bool enabled);
    void nextpageEnabled(bool enabled);

    [[nodiscard]] bool isPlaying() const { return m_IsPlaying; }
    [[nodiscard]] eng::ui::PageView* getPageView() const;

protected:
    friend class eng::Factory;
    StoryScene() = default;

private:
    void addPage(eng::ui::PageView* pages, int level, const std::string& title, int look);
    void turnTo(ssize_t index);

    bool m_IsPlaying = false;
    eng::MenuItem* m_NextButton = nullptr;
    eng::MenuItem* m_PrevButton = nullptr;
};

}  // namespace mirel::scene::home::sub
