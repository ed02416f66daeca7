/*
 * Checks the base class of the home sub-screens through a small probe subclass that counts the
 * events it hears. The tests cover where a screen is placed between the navigator's bands, how
 * long its event listeners live, and what the factory returns for a tag it doesn't know. The probe
 * goes through the same path as a real screen: tagged initialisation, a parent node, then
 * disposal, with an event sent at each stage to show whether it is still listening.
 */
#include "GameFixture.h"
#include "home/Navigator.h"
#include "home/sub/HomeSubScene.h"

#include "engine/event/EventCustom.h"
#include "engine/event/EventDispatcher.h"
#include "engine/scene/Director.h"

#include <gtest/gtest.h>

namespace {

using mirel::scene::home::SceneTag;
using mirel::scene::home::sub::HomeSubScene;

constexpr const char* kProbeEvent = "TEST_SUBSCENE_PROBE";

// A screen that listens to one event, and whose initialisation can be made to fail.
class ProbeScene : public HomeSubScene {
public:
    static ProbeScene* make(int tag, bool succeed) {
        auto* scene = new ProbeScene();
        scene->succeed = succeed;
        // The result is kept until after autorelease, so a scene whose init failed is still handed
        // to the pool and freed, while the caller gets null.
        const bool ok = scene->initWithTag(tag);
        scene->autorelease();
        return ok ? scene : nullptr;
    }
    [[nodiscard]] const char* getGAScreenName() const override { return "probe"; }
    bool init() override {
        // The base init runs first, so a forced failure arrives after the base part has already
        // succeeded.
        if (!HomeSubScene::init()) return false;
        return succeed;
    }
    void addEvents() override {
        eng::Director::getInstance().getEventDispatcher()->addCustomEventListener(
            kProbeEvent, [this](eng::EventCustom*) { ++heard; });
    }
    void removeEvents() override {
        // Removal goes by event name alone, so it would also drop the listener of a second probe
        // alive at the same time.
        eng::Director::getInstance().getEventDispatcher()->removeCustomEventListeners(kProbeEvent);
    }

    bool succeed = true;
    int heard = 0;
};

class HomeSubSceneTest : public test::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        startApp();
    }
    static void send() {
        eng::Director::getInstance().getEventDispatcher()->dispatchCustomEvent(kProbeEvent);
    }
};

TEST_F(HomeSubSceneTest, FillsTheRoomBetweenTheNavigatorBands) {
    const eng::Size visible = eng::Director::getInstance().getVisibleSize();
    const eng::Rect area = HomeSubScene::getContentArea();
    EXPECT_FLOAT_EQ(area.getMinX(), 0.f);
    EXPECT_FLOAT_EQ(area.getMinY(), Navigator::getHeightOfLower());
    EXPECT_FLOAT_EQ(area.size.width, visible.width);
    EXPECT_FLOAT_EQ(area.getMaxY(), visible.height - Navigator::getHeightOfUpper());

    ProbeScene* scene = ProbeScene::make(0x31000000, true);
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->getTag(), 0x31000000);
    EXPECT_EQ(scene->getContentSize(), area.size);
    EXPECT_EQ(scene->getAnchorPoint(), eng::Vec2(0.5f, 0.f));
    EXPECT_EQ(scene->getPosition(), eng::Vec2(area.getMidX(), area.getMinY()));
    // The scene's own box lands exactly on the area.
    EXPECT_FLOAT_EQ(scene->getBoundingBox().getMinY(), area.getMinY());
    // The margin is halved on each axis: in an area 1242 wide, content 100 wide starts at x = 571.
    EXPECT_EQ(scene->adjustContentCenter({100.f, 50.f}),
              eng::Vec2((area.size.width - 100.f) / 2, (area.size.height - 50.f) / 2));
}

TEST_F(HomeSubSceneTest, ListenersLiveFromASuccessfulInitUntilDispose) {
    ProbeScene* failed = ProbeScene::make(1, false);
    EXPECT_EQ(failed, nullptr);
    send();  // a failed screen registered nothing

    eng::Node* layer = eng::Node::create();
    layer->retain();
    ProbeScene* scene = ProbeScene::make(2, true);
    ASSERT_NE(scene, nullptr);
    // This extra reference keeps the scene alive after dispose takes it off the layer, so its
    // counter can still be read.
    scene->retain();
    layer->addChild(scene);
    scene->addChild(eng::Node::create());
    send();
    EXPECT_EQ(scene->heard, 1);

    scene->dispose();
    EXPECT_EQ(scene->getParent(), nullptr);
    EXPECT_EQ(layer->getChildrenCount(), 0u);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    send();
    EXPECT_EQ(scene->heard, 1);
    scene->release();
    layer->release();
}

TEST_F(HomeSubSceneTest, AnUnknownTagAnswersNone) {
    // Callers of the factory must be ready for null.
    EXPECT_EQ(HomeSubScene::createScene(static_cast<SceneTag>(0x12345678)), nullptr);
}

}  // namespace
