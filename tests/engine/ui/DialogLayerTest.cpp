/*
 * Drives the dialog layer the way a player does, with taps and keys delivered frame by frame, and
 * checks which answers come back. A test queues a dialog in Dialogs, whose presenter shows it on a
 * DialogLayer kept as the director's notification node, and the button's index returns through the
 * callback into answers. Listeners on the scene behind count what gets past the dialog: nothing
 * may while one is open, and input must arrive again once it is closed. Two tests also render a
 * frame to look at the result.
 */
#include "../text/UiTestSupport.h"

#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListenerKeyboard.h"
#include "engine/event/EventListenerTouch.h"
#include "engine/render/Renderer.h"
#include "engine/scene/LayerColor.h"
#include "engine/text/Label.h"
#include "engine/text/LineBreaker.h"
#include "engine/ui/DialogLayer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using eng::Dialogs;
using eng::Vec2;
using eng::ui::DialogLayer;

class DialogLayerTest : public uitest::UiFixture {
protected:
    void SetUp() override {
        // The base set-up creates the scene that listenOnScene attaches to, so it runs first.
        // Dialogs is shared between tests and is emptied before it gets this test's presenter.
        UiFixture::SetUp();
        Dialogs::getInstance().reset();
        Dialogs::getInstance().setPresenter(DialogLayer::createPresenter("fonts/FOT-HummingStd-D.otf"));
        listenOnScene();
    }
    void TearDown() override {
        // The callbacks queued in Dialogs point into this fixture, so the presenter and what is
        // still pending are dropped before the fixture goes away.
        Dialogs::getInstance().setPresenter(nullptr);
        Dialogs::getInstance().reset();
        UiFixture::TearDown();
    }

    // Touch and key listeners of the kinds the game uses, counting what reaches the scene.
    void listenOnScene() {
        auto* dispatcher = eng::Director::getInstance().getEventDispatcher();
        auto* oneByOne = eng::EventListenerTouchOneByOne::create();
        // Counts when a touch begins, while the listener below counts when touches end. One tap
        // may therefore add more than 1, so the tests ask only for zero or more than zero.
        oneByOne->onTouchBegan = [this](eng::Touch*, eng::Event*) {
            ++sceneTouches;
            return true;
        };
        dispatcher->addEventListenerWithSceneGraphPriority(oneByOne, scene);
        auto* allAtOnce = eng::EventListenerTouchAllAtOnce::create();
        allAtOnce->onTouchesEnded = [this](const std::vector<eng::Touch*>&, eng::Event*) { ++sceneTouches; };
        // Bound to a priority instead of a node, so the dialog has to hold touches back from both
        // kinds of listener.
        dispatcher->addEventListenerWithFixedPriority(allAtOnce, 5);
        auto* keys = eng::EventListenerKeyboard::create();
        // Keys are counted on release only, so one full key stroke adds 1.
        keys->onKeyReleased = [this](eng::EventKeyboard::KeyCode, eng::Event*) { ++sceneKeys; };
        dispatcher->addEventListenerWithSceneGraphPriority(keys, scene);
    }

    uint64_t show(const std::string& message, std::vector<std::string> buttons) {
        // Records each answer as "message:index", so one list shows which dialog was answered,
        // with which button and in what order. The returned id tells stacked dialogs apart.
        return Dialogs::getInstance().show({"", message, std::move(buttons)}, [this, message](int b) {
            answers.push_back(message + ":" + std::to_string(b));
        });
    }

    static DialogLayer* layer() {
        // Null when no notification node is set or when it is of another type, which is why
        // several tests assert on it before use.
        return dynamic_cast<DialogLayer*>(eng::Director::getInstance().getNotificationNode());
    }

    static Vec2 centreOf(const eng::Rect& r) { return {r.getMidX(), r.getMidY()}; }

    static void key(eng::EventKeyboard::KeyCode code) {
        // Press and release are queued together and delivered by a single frame.
        eng::Director::getInstance().queueKey(code, true);
        eng::Director::getInstance().queueKey(code, false);
        frame();
    }

    std::vector<std::string> answers;
    int sceneTouches = 0;
    int sceneKeys = 0;
};

TEST_F(DialogLayerTest, ClickOnAButtonAnswersWithItsIndex) {
    // The second round reuses the same director and Dialogs, so it also shows that a closed dialog
    // leaves room for a new one.
    for (int button : {0, 1}) {
        answers.clear();
        sceneTouches = 0;
        show("ゲームを終了しますか？", {"はい", "いいえ"});
        frame();
        ASSERT_NE(layer(), nullptr);
        ASSERT_TRUE(layer()->isVisible());
        ASSERT_EQ(layer()->getButtonCount(), 2u);
        tap(centreOf(layer()->getButtonBounds(button)));
        EXPECT_EQ(answers, std::vector<std::string>{"ゲームを終了しますか？:" + std::to_string(button)});
        EXPECT_TRUE(Dialogs::getInstance().pending().empty());
        EXPECT_FALSE(layer()->isVisible());
        // The dialog closes during this very tap, so its release could slip through to the scene
        // if the layer let go too early.
        EXPECT_EQ(sceneTouches, 0) << "the answering tap stays with the dialog";
        tap({600, 1100});
        EXPECT_GT(sceneTouches, 0) << "once closed, touches reach the scene again";
    }
}

TEST_F(DialogLayerTest, SwallowsEveryTouchAndKeyWhileOpen) {
    show("セーブデータが壊れています", {"OK"});
    frame();
    ASSERT_NE(layer(), nullptr);
    const eng::Rect button = layer()->getButtonBounds(0);
    const eng::Rect panel = layer()->getPanel()->getBoundingBox();
    tap({10, 10});                                 // the backdrop
    // 10 units below the panel's top edge.
    tap({panel.getMidX(), panel.getMaxY() - 10});  // the panel, off the button
    press(centreOf(button));                       // pressed, then released elsewhere
    move({button.getMaxX() + 50, button.getMidY()});
    // The finger leaves the button by 50 units before it lifts, so the press must not count as a
    // click.
    release({button.getMaxX() + 50, button.getMidY()});
    key(eng::EventKeyboard::KeyCode::KEY_MENU);
    EXPECT_TRUE(answers.empty());
    // The dialog is still waiting: none of the input above answered or dismissed it.
    EXPECT_EQ(Dialogs::getInstance().pending().size(), 1u);
    EXPECT_EQ(sceneTouches, 0);
    EXPECT_EQ(sceneKeys, 0);
}

TEST_F(DialogLayerTest, StackedDialogsAnswerTopFirstAndBackPicksTheLastButton) {
    show("first", {"はい", "いいえ"});
    const uint64_t second = show("second", {"OK"});
    frame();
    ASSERT_NE(layer(), nullptr);
    // The dialog shown last lies on top, and the first one waits beneath it.
    EXPECT_EQ(layer()->getShownId(), second);
    EXPECT_EQ(layer()->getButtonCount(), 1u);
    // Back stands for the last button: index 0 of the single "OK" here, index 1 of the two buttons
    // in the first dialog below.
    key(eng::EventKeyboard::KeyCode::KEY_BACK);
    EXPECT_EQ(answers, std::vector<std::string>{"second:0"});
    EXPECT_EQ(layer()->getButtonCount(), 2u) << "the first dialog shows again";
    key(eng::EventKeyboard::KeyCode::KEY_BACK);
    EXPECT_EQ(answers, (std::vector<std::string>{"second:0", "first:1"}));
    EXPECT_EQ(sceneKeys, 0);
    key(eng::EventKeyboard::KeyCode::KEY_BACK);
    // Exactly 1: this stroke came through with no dialog left, and the two before it did not.
    EXPECT_EQ(sceneKeys, 1);
}

TEST_F(DialogLayerTest, AnAnswerMayOpenTheNextDialog) {
    Dialogs::getInstance().show({"", "review?", {"レビューする！", "今はしない"}}, [this](int b) {
        answers.push_back("review:" + std::to_string(b));
        // Opens a dialog from inside the callback of another, so Dialogs and the layer must cope
        // with a new entry while an answer is still being handled.
        show("thanks", {"OK"});
    });
    frame();
    tap(centreOf(layer()->getButtonBounds(0)));
    // One entry: the answered dialog has gone and the new one has taken its place.
    ASSERT_EQ(Dialogs::getInstance().pending().size(), 1u);
    EXPECT_EQ(layer()->getMessageLabel()->getString(), "thanks");
    tap(centreOf(layer()->getButtonBounds(0)));
    EXPECT_EQ(answers, (std::vector<std::string>{"review:0", "thanks:0"}));
}

TEST_F(DialogLayerTest, ADialogDroppedWithoutAnAnswerDoesNotBlockTheGame) {
    show("stale", {"OK"});
    frame();
    Dialogs::getInstance().reset();  // dropped: no dismiss reaches the layer
    // The layer still shows the stale dialog, which Dialogs no longer knows. The tap can only
    // close the layer, or it would go on swallowing touches.
    tap(centreOf(layer()->getButtonBounds(0)));
    EXPECT_FALSE(layer()->isOpen());
    tap({600, 1100});
    EXPECT_GT(sceneTouches, 0);
    show("fresh", {"OK"});
    // Checked without a frame in between: a layer that already exists takes over the new dialog at
    // once.
    EXPECT_EQ(layer()->getShownId(), Dialogs::getInstance().pending().at(0).id);
    key(eng::EventKeyboard::KeyCode::KEY_BACK);
    // Only "fresh:0" is there, so the tap on the stale button ran no callback.
    EXPECT_EQ(answers, std::vector<std::string>{"fresh:0"});
    EXPECT_FALSE(layer()->isOpen());
}

TEST_F(DialogLayerTest, KeepsWorkingAcrossASceneSwitch) {
    show("クリアおめでとうございます！", {"OK"});
    frame();
    // What the game does when it switches scenes.
    eng::Director::getInstance().getEventDispatcher()->removeAllEventListeners();
    // The removal above covers every listener, the dialog's included. After the switch and one
    // frame the open dialog must answer a tap all the same.
    eng::Director::getInstance().replaceScene(eng::Scene::create());
    frame();
    tap(centreOf(layer()->getButtonBounds(0)));
    EXPECT_EQ(answers, std::vector<std::string>{"クリアおめでとうございます！:0"});
}

TEST_F(DialogLayerTest, LongMessagesWrapInsideThePanel) {
    show(
        "クリアおめでとうございます！\n2週目は1週目にはでてこなかったレアなおじさんゾンビを手に入れられるかも"
        "･･･!?",
        {"OK"});
    frame();
    eng::Label* message = layer()->getMessageLabel();
    ASSERT_NE(message, nullptr);
    // The one explicit break makes two lines, so a third proves that the text was wrapped.
    EXPECT_GT(message->getStringNumLines(), 2);
    EXPECT_LT(message->getContentSize().width, layer()->getPanel()->getContentSize().width);
    EXPECT_EQ(layer()->getTitleLabel(), nullptr) << "no title, no title label";
}

// The tutorial's share message: its last sentence wraps, and "す！" must not stand alone.
TEST_F(DialogLayerTest, AWrappedMessageEndsOnMoreThanTwoCharacters) {
    auto renderer = eng::Renderer::createOffscreen(static_cast<int>(kWidth), static_cast<int>(kHeight));
    ASSERT_NE(renderer, nullptr);
    // The director is given a bare pointer, so the renderer is set before the frame that draws and
    // taken off again before the local owner destroys it at the end of the test.
    eng::Director::getInstance().setRenderer(renderer.get());
    show(
        "SNSでこのゲームのことを\n「おしえる」と、\nおっさんホイホイかゾンビパウダー\nどちらか１つをプレゼン"
        "ト！\n"
        "「おしえる」をタップすると使うSNSが選べます！",
        {"OK"});
    frame();
    // Goes to the build directory, where the picture stays for a look after the run.
    const std::filesystem::path folder = std::filesystem::path(MIREL_BINARY_DIR) / "screenshots" / "dialog";
    std::filesystem::create_directories(folder);
    EXPECT_TRUE(renderer->saveToPng((folder / "share.png").string()));
    eng::Director::getInstance().setRenderer(nullptr);
    const eng::Label* message = layer()->getMessageLabel();
    ASSERT_NE(message, nullptr);
    const std::vector<std::string>& lines = message->getLines();
    // Four explicit breaks make five lines, so a sixth can only come from wrapping.
    ASSERT_GT(lines.size(), 5u) << "the last sentence wraps";
    // Decoded, because size() of the string counts bytes: "す！" is 2 characters but 6 bytes.
    EXPECT_GE(eng::LineBreaker::decode(lines.back()).size(), 3u) << lines.back();
}

TEST_F(DialogLayerTest, IsDrawnOverTheScene) {
    // A white scene makes the dimming measurable: whatever is missing from 255 was taken by the
    // backdrop.
    auto* white = eng::LayerColor::create(eng::Color4B(255, 255, 255, 255));
    scene->addChild(white);
    auto renderer = eng::Renderer::createOffscreen(static_cast<int>(kWidth), static_cast<int>(kHeight));
    ASSERT_NE(renderer, nullptr);
    eng::Director::getInstance().setRenderer(renderer.get());
    show("おじさんの最大出現数が7人⇒15人に増えました", {"OK"});
    frame();
    const eng::Image image = renderer->readPixels();
    eng::Director::getInstance().setRenderer(nullptr);

    // Turns a design point, y up, into an image pixel, y down. Design and image have the same
    // size, so no scaling is needed: y = 5 is row 2208 - 1 - 5 = 2202.
    auto at = [&image](Vec2 p) {
        return image.pixelAt(static_cast<int>(p.x), image.getHeight() - 1 - static_cast<int>(p.y));
    };
    const eng::Rect panel = layer()->getPanel()->getBoundingBox();
    const eng::Rect button = layer()->getButtonBounds(0);
    const eng::Color4B dimmed = at({5, 5});
    EXPECT_LT(dimmed.r, 160) << "the scene is dimmed";
    EXPECT_GT(dimmed.r, 80) << "but still shows";
    // Sampled halfway up the side, clear of the rounded corners, where the panel's plain colour is
    // expected exactly.
    EXPECT_EQ(at({panel.getMinX() + 20, panel.getMidY()}), eng::Color4B(255, 250, 240, 255));
    EXPECT_EQ(at({button.getMinX() + 8, button.getMidY()}), eng::Color4B(236, 132, 64, 255));
    // This point is inside the panel's bounding box, yet it must show the same dimmed scene as the
    // far corner.
    EXPECT_EQ(at({panel.getMinX() + 2, panel.getMinY() + 2}), dimmed) << "the corner is rounded off";
}

}  // namespace
