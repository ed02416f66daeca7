#pragma once

#include "app/svd/SvdTypes.h"
#include "street/StreetScene.h"

namespace mirel::scene::home::sub {

// The ending: the heroine in her last look on an empty street plays the ending episode; when it
// and the notices after it are over, the street is called back. Nothing on it takes a touch.
class EndingScene : public StreetScene {
public:
    // The growth row whose episode is the ending.
    static constexpr int ENDING_LEVEL = 13;
    static constexpr int ENDING_LOOK = 3;

    [[nodiscard]] const char* getGAScreenName() const override { return "エンディング"; }
    bool init() override;

    bool onTouchBegan(eng::Touch* touch, eng::Event* event) override;
    void onTouchMoved(eng::Touch*, eng::Event*) override {}
    void onTouchEnded(eng::Touch*, eng::Event*) override {}
    void onTouchCancelled(eng::Touch*, eng::Event*) override {}
    void addEvents() override {}
    void removeEvents() override {}

    void createOldboys(ZOldboyState*, eng::Node*) override {}
    void createTamami(eng::Node*) override {}
    void createItem(eng::Node*) override {}
    bool entryOldboy(float dt) override;
    void stepClose() override;

protected:
    friend class HomeSubScene;
    EndingScene() = default;

    // A copy, so that the last look shows without changing the saved one.
    MirelState m_GirlState{};
};

}  // namespace mirel::scene::home::sub
