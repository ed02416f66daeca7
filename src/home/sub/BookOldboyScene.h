#pragma once

#include "home/sub/HomeSubScene.h"

#include <string>
#include <vector>

namespace eng {
class Ref;
}

namespace mirel::scene::home::sub {

// The old-men book: one illustrated street on which every old man bitten so far stands at
// his own place, with the decorations some of them bring along.
class BookOldboyScene : public HomeSubScene {
    friend class eng::Factory;

public:
    // Enters the screen under its tag (the game does so at launch).
    static void registerTag();

    static constexpr int TAG_MENU = 0x34000004;
    static constexpr int TAG_SCROLL = 0x34000005;
    static constexpr int LAST_LISTED_ID = 13;

    // Where a figure or decoration goes, from the window's top-left corner (y downwards is negative).
    struct Placement {
        const char* frame;
        float x;
        float y;
    };
    struct Decoration {
        Placement place;
        int revealedBy;  // the old man whose bite shows it
    };

    // Bitten at least once, and one of the figures the picture has room for.
    [[nodiscard]] static bool isListed(int oldboyId, int bitten);
    // The figure of an old man 1..13; null otherwise.
    [[nodiscard]] static const Placement* placementOf(int oldboyId);
    // The sheets the book opens with.
    [[nodiscard]] static std::vector<std::string> sheets();

    [[nodiscard]] const char* getGAScreenName() const override { return "ずかん：おじさん"; }
    bool init() override;
    // The figures' sheet is the book's alone: it goes with it.
    void dispose() override;

    void onTapOldboy(eng::Ref* sender);

protected:
    BookOldboyScene() = default;

private:
    // What the picture hangs on: the screen itself, or a list scrolling down to the lowest places.
    eng::Node* createPage();
};

}  // namespace mirel::scene::home::sub
