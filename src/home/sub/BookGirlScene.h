#pragma once

#include "home/sub/HomeSubScene.h"

struct DMirel;
struct MirelState;

namespace mirel::scene::home::sub {

// The looks book: every look the heroine has reached, as a scrolling list.
class BookGirlScene : public HomeSubScene {
    friend class eng::Factory;

public:
    // Enters the screen under its tag (the game does so at launch).
    static void registerTag();

    static constexpr int TAG_LIST = 0x36000002;

    // Reached by her current look, or every look once the game has been cleared.
    [[nodiscard]] static bool isUnlocked(const DMirel& look, const MirelState& girl);

    [[nodiscard]] const char* getGAScreenName() const override { return "ずかん：みれる"; }
    bool init() override;

protected:
    BookGirlScene() = default;
};

}  // namespace mirel::scene::home::sub
