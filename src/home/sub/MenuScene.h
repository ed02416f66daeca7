#pragma once

#include "home/sub/HomeSubScene.h"

namespace eng {
class Ref;
}

namespace mirel::scene::home::sub {

// The menu: a grid of picture buttons, each sending the event of its window or link.
class MenuScene : public HomeSubScene {
    friend class eng::Factory;

public:
    // Enters the screen under its tag (the game does so at launch).
    static void registerTag();

    // These tags have to stay distinct, since init compares them with TAG_RECOMMEND to decide
    // which button to leave out.
    static constexpr int TAG_MENU = 0x3a000002;
    static constexpr int TAG_CONFIG = 0x3a000003;
    static constexpr int TAG_RECOMMEND = 0x3a000005;
    static constexpr int TAG_HELP = 0x3a000006;
    static constexpr int TAG_POLICY = 0x3a000007;
    static constexpr int TAG_COMMERCIAL = 0x3a000008;
    static constexpr int TAG_APP1 = 0x3a00000b;
    // The side of the square the button positions are measured in. init centres it on the screen,
    // so a change here shifts all the buttons together without altering their spacing.
    static constexpr float GRID_SIZE = 1121;

    [[nodiscard]] const char* getGAScreenName() const override { return "MENU"; }
    bool init() override;

    void onTapConfig(eng::Ref* sender);
    void onTapRecommend(eng::Ref* sender);
    void onTapHelp(eng::Ref* sender);
    void onTapApp1(eng::Ref* sender);
    void onTapPolicy(eng::Ref* sender);
    void onTapCommercial(eng::Ref* sender);

protected:
    MenuScene() = default;
};

}  // namespace mirel::scene::home::sub
