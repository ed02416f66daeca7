/*
 * Tests the layers that block input to the scene beneath them: the mask, the popup and the loading
 * display. Nodes that count touches are placed below or above such a layer, and taps show which of
 * them gets the touch. Opening, closing and hiding spread over several frames, so the tests run
 * frames between an action and its check. The loading display is a single shared instance, which
 * its fixture takes off the scene after each test.
 */
#include "SceneFixture.h"
#include "common/MaskLayer.h"
#include "common/Nowloading.h"
#include "common/Popup.h"
#include "common/PopupBase.h"

#include "engine/event/EventListenerTouch.h"
#include "engine/menu/Menu.h"
#include "engine/render/Sprite.h"
#include "engine/scene/LayerColor.h"
#include "engine/text/Label.h"

namespace {

constexpr const char* kTapSound = "sound/strike.mp3";

class ModalLayersTest : public test::SceneFixture {
protected:
    struct Counter {
        eng::Node* node = nullptr;
        int touches = 0;
    };

    // A full-screen node at depth `z` of the scene that claims and counts the touches it gets.
    Counter* touchCounter(int z) {
        // Each counter is allocated on its own because the listener keeps a raw pointer to it;
        // growing the vector moves the unique_ptrs but not the counters.
        m_counters.push_back(std::make_unique<Counter>());
        Counter* counter = m_counters.back().get();
        counter->node = eng::Layer::create();
        scene()->addChild(counter->node, z);
        auto* listener = eng::EventListenerTouchOneByOne::create();
        listener->onTouchBegan = [counter](eng::Touch*, eng::Event*) {
            ++counter->touches;
            return true;
        };
        scene()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, counter->node);
        return counter;
    }

    // The button is a child of the popup's menu, not of the popup itself. Null when either is
    // absent.
    static eng::Node* closeButton(Popup* popup) {
        auto* menu = popup->getChildByTag(PopupBase::TAG_MENU);
        return menu ? menu->getChildByTag(Popup::TAG_CLOSE) : nullptr;
    }

    // Shows a popup that counts its callbacks and lets it finish opening.
    Popup* openPopup(int* calls, float delay = 0.f) {
        Popup* popup = Popup::show(
            "cmn_cmd_pt.png", "テスト", [calls] { ++*calls; }, delay);
        // Delay and fade are turned into frames at sixty a second, with 3 to spare for the
        // truncation and the steps between the phases.
        frames(static_cast<int>((delay + PopupBase::FADE_SECONDS) * 60) + 3);
        return popup;
    }

    std::vector<std::unique_ptr<Counter>> m_counters;
};

TEST_F(ModalLayersTest, AMaskSwallowsTouchesForWhatIsBelowItOnly) {
    Counter* below = touchCounter(0);
    auto* mask = MaskLayer::create();
    ASSERT_NE(mask, nullptr);
    scene()->addChild(mask, 1);
    Counter* above = touchCounter(2);

    tap({600, 1000});
    EXPECT_EQ(above->touches, 1) << "a node drawn above the mask gets its touch first";

    // Taken away so that the second tap reaches the mask first. The zero below then covers both
    // taps.
    above->node->removeFromParent();
    tap({600, 1000});
    EXPECT_EQ(below->touches, 0) << "the mask claims the touch";

    mask->removeFromParent();
    tap({600, 1000});
    EXPECT_EQ(below->touches, 1) << "without the mask the touch gets through";
}

TEST_F(ModalLayersTest, APopupShowsItsLayoutWhenItOpens) {
    int calls = 0;
    Popup* popup = Popup::show(
        "cmn_cmd_pt.png", "少女が進化しました", [&calls] { ++calls; }, 0.5f);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getParent(), scene());
    auto* window = popup->getChildByTag(Popup::TAG_WINDOW);
    ASSERT_NE(window, nullptr);
    ASSERT_NE(closeButton(popup), nullptr);
    EXPECT_EQ(closeButton(popup)->getName(), "btnClose");
    EXPECT_NE(popup->getChildByTag(PopupBase::TAG_BACKGROUND), nullptr);
    EXPECT_EQ(popup->getDisplayedOpacity(), 0);

    // 20 frames are about 0.33 s, still within the 0.5 s delay. The next 40 bring the total to 60
    // frames, about 1 s, which leaves time for the fade after the delay.
    frames(20);
    EXPECT_EQ(window->getChildByTag(Popup::TAG_IMAGE), nullptr) << "the contents wait for the delay";
    EXPECT_EQ(effectsPlayed(kTapSound), 0);

    frames(20 + 20);
    auto* image = dynamic_cast<eng::Sprite*>(window->getChildByTag(Popup::TAG_IMAGE));
    auto* text = dynamic_cast<eng::Label*>(window->getChildByTag(Popup::TAG_TEXT));
    ASSERT_NE(image, nullptr);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->getString(), "少女が進化しました");
    EXPECT_EQ(image->getScale(), 2.f);
    EXPECT_EQ(popup->getOpacity(), 255);
    EXPECT_EQ(effectsPlayed(kTapSound), 1) << "the opening sound";
    EXPECT_EQ(calls, 0);
}

TEST_F(ModalLayersTest, ADoubleTapOnCloseClosesOnceAndCallsBackOnceAfterTheWindowIsGone) {
    int calls = 0;
    // Starts as the scene, so a null afterwards proves that the callback ran and found the popup
    // detached.
    eng::Node* parentAtCallback = scene();
    Popup* popup = Popup::show(
        "cmn_cmd_pt.png", "テスト", [&] { ++calls; }, 0.f);
    // Closing removes the popup from the scene; this reference keeps it valid for the callback and
    // for the checks at the end.
    eng::RefPtr<Popup> watch(popup);
    // Replaces the callback given to show(). Both raise the same counter, so a total of 1 also
    // shows that the first one no longer runs.
    popup->setCallback([&] {
        ++calls;
        parentAtCallback = watch->getParent();
    });
    frames(25);
    const eng::Vec2 close = centreOf(closeButton(popup));
    tap(close);
    tap(close);
    runUntil([&] { return calls > 0; });
    // Runs on past the first callback, so that a second one set off by the second tap would still
    // be counted.
    frames(30);

    EXPECT_EQ(calls, 1);
    EXPECT_EQ(parentAtCallback, nullptr) << "the callback runs after the window has closed";
    EXPECT_EQ(effectsPlayed(kTapSound), 2) << "one opening and one closing sound";
    EXPECT_EQ(watch->getChildrenCount(), 0u);
}

TEST_F(ModalLayersTest, APopupWithoutCallbackClosesQuietly) {
    Popup* popup = Popup::show("cmn_cmd_pt.png", "テスト", nullptr, 0.f);
    eng::RefPtr<Popup> watch(popup);
    frames(25);
    tap(centreOf(closeButton(popup)));
    EXPECT_TRUE(runUntil([&] { return watch->getParent() == nullptr; }));
}

TEST_F(ModalLayersTest, TouchesBelowAnOpenPopupAreNotDelivered) {
    Counter* below = touchCounter(0);
    int calls = 0;
    Popup* popup = openPopup(&calls);
    tap({100, 300});
    EXPECT_EQ(below->touches, 0);
    EXPECT_NE(popup->getParent(), nullptr) << "a tap beside the button does not close it";
}

// A window whose layout step reports failure, used to see that create() passes the failure on as
// null instead of a half-built window.
class FailingLayout : public PopupBase {
public:
    ENG_CREATE_FUNC(FailingLayout)
    bool initLayout(eng::Menu*) override { return false; }
};

TEST_F(ModalLayersTest, AFailedLayoutFailsTheWindow) {
    EXPECT_EQ(FailingLayout::create(), nullptr);
}

class NowloadingTest : public test::SceneFixture {
protected:
    void TearDown() override {
        // The instance lives for the run; leave it out of the next test's scene.
        Nowloading* loading = Nowloading::getInstance();
        while (loading->getShowCount() > 0) loading->hide();
        frames(3);
        SceneFixture::TearDown();
    }
    // Both conditions count: the instance may have a parent and be invisible, or be visible with
    // no parent.
    static bool onScreen() {
        Nowloading* loading = Nowloading::getInstance();
        return loading->getParent() != nullptr && loading->isVisible();
    }
};

TEST_F(NowloadingTest, ShowsDoNotAddUpAndOneHideTakesItAwayTwoFramesLater) {
    Nowloading* loading = Nowloading::getInstance();
    ASSERT_NE(loading, nullptr);
    EXPECT_EQ(Nowloading::getInstance(), loading);
    loading->show();
    loading->show();
    frame();
    ASSERT_TRUE(onScreen());
    auto* spinner = loading->getChildByTag(Nowloading::TAG_ANIMATION);
    ASSERT_NE(spinner, nullptr);
    // A second show() must not start the animation again on top of the first, which would make
    // this 2.
    EXPECT_EQ(spinner->getNumberOfRunningActions(), 1u);

    loading->hide();
    frame();
    EXPECT_TRUE(onScreen()) << "one more frame on screen";
    frame();
    EXPECT_FALSE(onScreen());
    EXPECT_EQ(loading->getParent(), nullptr);
}

TEST_F(NowloadingTest, HiddenAndShownAgainWithinAFrameStaysWithItsAnimation) {
    Nowloading* loading = Nowloading::getInstance();
    loading->show();
    frame();
    loading->hide();
    // Showing again cancels the pending removal. Three frames are more than the two a removal
    // takes, so a removal still under way would be seen.
    loading->show();
    frames(3);
    EXPECT_TRUE(onScreen());
    EXPECT_EQ(loading->getChildByTag(Nowloading::TAG_ANIMATION)->getNumberOfRunningActions(), 1u);
}

// Two loads in a row, the second shown and hidden again before a frame ran.
TEST_F(NowloadingTest, ShownAgainAndHiddenWithinAFrameStillGoesAway) {
    Nowloading* loading = Nowloading::getInstance();
    loading->show();
    frame();
    loading->hide();
    loading->show();
    loading->hide();
    frames(3);
    EXPECT_FALSE(onScreen());
    EXPECT_EQ(loading->getParent(), nullptr);
}

TEST_F(NowloadingTest, TakesTheTouchesOfTheSceneBelow) {
    int taps = 0;
    auto* node = eng::Layer::create();
    scene()->addChild(node);
    auto* listener = eng::EventListenerTouchOneByOne::create();
    // Counts the touch and claims it in one expression, as the incremented count is above zero.
    listener->onTouchBegan = [&taps](eng::Touch*, eng::Event*) { return ++taps > 0; };
    scene()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, node);
    Nowloading::getInstance()->show();
    frame();
    tap({600, 1000});
    EXPECT_EQ(taps, 0);
}

}  // namespace
