/*
 * Checks the touch and click reports of plain widgets, the sizing of image and text widgets, and
 * clipping in a layout. The touch tests put a 100 x 80 widget in the scene, play a press and a
 * lift on it, and compare the recorded events and clicks with a table. The picture tests render a
 * node into a small bitmap and measure the box of red pixels, so sizes are checked by what is
 * drawn and not just by the getters.
 */
#include "../text/UiTestSupport.h"

#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/LayerColor.h"
#include "engine/text/Label.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using eng::Size;
using eng::Vec2;
using eng::ui::Widget;

class WidgetTest : public uitest::UiFixture {};

TEST_F(WidgetTest, TouchEnabledWidgetsReportTouchesAndClicks) {
    struct Case {
        const char* name;
        bool touchEnabled, enabled, visible;
        // The press is at (200, 300). A lift at (210, 310) is still on the widget; one at (500,
        // 310) is far past its width of 100 and turns the click into a cancel.
        Vec2 release;
        std::vector<Widget::TouchEventType> events;
        int clicks;
    } cases[] = {
        {"click",
         true,
         true,
         true,
         {210, 310},
         {Widget::TouchEventType::BEGAN, Widget::TouchEventType::MOVED, Widget::TouchEventType::ENDED},
         1},
        {"released outside",
         true,
         true,
         true,
         {500, 310},
         {Widget::TouchEventType::BEGAN, Widget::TouchEventType::MOVED, Widget::TouchEventType::CANCELED},
         0},
        {"touch disabled", false, true, true, {210, 310}, {}, 0},
        {"disabled", true, false, true, {210, 310}, {}, 0},
        {"hidden", true, true, false, {210, 310}, {}, 0},
    };
    for (const Case& c : cases) {
        Widget* widget = Widget::create();
        widget->setContentSize(Size(100, 80));
        widget->setPosition(200, 300);
        widget->setTouchEnabled(c.touchEnabled);
        widget->setEnabled(c.enabled);
        widget->setVisible(c.visible);
        std::vector<Widget::TouchEventType> events;
        int clicks = 0;
        // Set from inside the BEGAN callback, because the highlight is gone again by the time the
        // lift is checked. It stays false when no touch begins, which is why it is compared with
        // whether events were expected.
        bool highlightedWhilePressed = false;
        widget->addTouchEventListener([&](eng::Ref*, Widget::TouchEventType type) {
            events.push_back(type);
            if (type == Widget::TouchEventType::BEGAN) highlightedWhilePressed = widget->isHighlighted();
        });
        widget->addClickEventListener([&clicks](eng::Ref*) { ++clicks; });
        scene->addChild(widget);
        press({200, 300});
        move(c.release);
        release(c.release);
        EXPECT_EQ(events, c.events) << c.name;
        EXPECT_EQ(clicks, c.clicks) << c.name;
        EXPECT_EQ(highlightedWhilePressed, !c.events.empty()) << c.name;
        EXPECT_FALSE(widget->isHighlighted()) << c.name;
        // The listeners hold references to locals of this pass, so the widget leaves the scene
        // before they go, and the next one is alone under the finger.
        widget->removeFromParent();
    }
}

TEST_F(WidgetTest, ATouchGivenUpClicksNothingAndTheNextTapClicks) {
    using Type = Widget::TouchEventType;
    struct Case {
        const char* name;
        std::function<void(Widget*)> meanwhile;  // while the first touch is down
        // A second press first cancels the old touch and then begins a new one, which the lift
        // ends with a click. Disabling or hiding ends in a single CANCELED and no click, even
        // though the widget is usable again afterwards.
        std::vector<Type> events;                // up to the lift after it
        int clicks;
    } cases[] = {
        {"the finger begins again: its end was lost",
         [](Widget*) {
             press({200, 300});
         },
         {Type::BEGAN, Type::CANCELED, Type::BEGAN, Type::ENDED},
         1},
        {"disabled, then enabled after the lift",
         [](Widget* w) {
             w->setEnabled(false);
             release({200, 300});
             w->setEnabled(true);
         },
         {Type::BEGAN, Type::CANCELED},
         0},
        {"hidden, then shown after the lift",
         [](Widget* w) {
             w->setVisible(false);
             release({200, 300});
             w->setVisible(true);
         },
         {Type::BEGAN, Type::CANCELED},
         0},
    };
    for (const Case& c : cases) {
        Widget* widget = Widget::create();
        widget->setContentSize(Size(100, 80));
        widget->setPosition(200, 300);
        widget->setTouchEnabled(true);
        std::vector<Type> events;
        int clicks = 0;
        widget->addTouchEventListener([&events](eng::Ref*, Type type) { events.push_back(type); });
        widget->addClickEventListener([&clicks](eng::Ref*) { ++clicks; });
        scene->addChild(widget);
        press({200, 300});
        c.meanwhile(widget);
        // In the disabled and hidden cases the finger is already up, so this lift has to add no
        // event.
        release({200, 300});
        EXPECT_EQ(events, c.events) << c.name;
        EXPECT_EQ(clicks, c.clicks) << c.name;
        // Only the events start afresh; the clicks run on, hence the + 1 below. The tap has no
        // move in it, so no MOVED is expected.
        events.clear();
        tap({200, 300});
        EXPECT_EQ(events, (std::vector<Type>{Type::BEGAN, Type::ENDED})) << c.name;
        EXPECT_EQ(clicks, c.clicks + 1) << c.name;
        EXPECT_FALSE(widget->isHighlighted()) << c.name;
        widget->removeFromParent();
    }
}

TEST_F(WidgetTest, ImageViewTakesItsPictureSizeOrStretchesIt) {
    // Opaque white pixels, four bytes each, so the red tint set further down comes out as pure
    // red.
    auto* texture = eng::Texture2D::createWithImage(eng::Image(8, 4, std::vector<uint8_t>(8 * 4 * 4, 255)));
    ASSERT_NE(texture, nullptr);
    // The PLIST type finds its picture by this name in the frame cache, so the frame has to be
    // there before the view is created.
    eng::SpriteFrameCache::getInstance().addSpriteFrame(
        eng::SpriteFrame::createWithTexture(texture, eng::Rect(0, 0, 8, 4)), "ui_test_row.png");

    auto* view = eng::ui::ImageView::create("ui_test_row.png", Widget::TextureResType::PLIST);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->getContentSize(), Size(8, 4));
    view->setContentSize(Size(100, 100));
    EXPECT_EQ(view->getContentSize(), Size(8, 4)) << "adapting: the picture decides";

    // From here the widget's own size counts, and the 8 x 4 picture is stretched to 16 x 12.
    view->ignoreContentAdaptWithSize(false);
    view->setContentSize(Size(16, 12));
    // With the anchor at the corner the picture starts at pixel 0, so 16 x 12 covers 0..15 and
    // 0..11.
    view->setAnchorPoint(Vec2(0, 0));
    view->setColor(eng::Color3B(255, 0, 0));
    const auto red = boxOf(render(view, 20, 20), [](eng::Color4B p) { return p.r == 255 && p.g == 0; });
    EXPECT_EQ(red.minX, 0);
    EXPECT_EQ(red.maxX, 15);
    EXPECT_EQ(red.minY, 0);
    EXPECT_EQ(red.maxY, 11);

    EXPECT_EQ(eng::ui::ImageView::create("no_such_frame.png", Widget::TextureResType::PLIST), nullptr);
    EXPECT_TRUE(loggedLine("missing resource: no_such_frame.png"));
    // The cache is shared by the whole process, so the frame is taken out again to keep it from
    // other tests.
    eng::SpriteFrameCache::getInstance().removeSpriteFrameByName("ui_test_row.png");
}

TEST_F(WidgetTest, TextWrapsInItsAreaAndCanTakeTheRenderedSize) {
    auto* text =
        eng::ui::Text::create("利用規約 この文書はアプリの利用条件を定めるものです。よくお読みください。",
                              "fonts/FOT-HummingStd-D.otf", 40);
    ASSERT_NE(text, nullptr);
    // Kept as the measure for the wrapped height and for the return to a single line at the end.
    const Size oneLine = text->getContentSize();
    EXPECT_EQ(text->getVirtualRenderer()->getStringNumLines(), 1);

    text->ignoreContentAdaptWithSize(false);
    // Width 400 makes the text wrap; height 0 sets no limit, so the text grows as tall as its
    // lines need.
    text->setTextAreaSize(Size(400, 0));
    // The widget no longer follows the text by itself, so the wrapped size is handed to it.
    text->setContentSize(text->getVirtualRendererSize());
    EXPECT_FLOAT_EQ(text->getContentSize().width, 400);
    EXPECT_GT(text->getContentSize().height, oneLine.height * 2);
    EXPECT_GT(text->getVirtualRenderer()->getStringNumLines(), 2);

    // Adapting again drops the 400 wide area as well: the size is that of the single line.
    text->ignoreContentAdaptWithSize(true);
    EXPECT_EQ(text->getContentSize(), oneLine);
}

TEST_F(WidgetTest, ClippingLayoutHidesWhatLiesOutside) {
    for (bool clipping : {true, false}) {
        auto* root = eng::Node::create();
        auto* layout = eng::ui::Layout::create();
        layout->setContentSize(Size(20, 20));
        layout->setPosition(10, 10);
        layout->setClippingEnabled(clipping);
        // 60 x 60 from (10, 10) runs past both the 20 x 20 layout and the 40 x 40 picture.
        // Clipped, red covers 10..29; unclipped, it reaches the picture's last column, 39.
        layout->addChild(eng::LayerColor::create(eng::Color4B(255, 0, 0, 255), 60, 60));
        root->addChild(layout);
        const auto red = boxOf(render(root, 40, 40), [](eng::Color4B p) { return p.r == 255; });
        if (clipping) {
            EXPECT_EQ(red.minX, 10);
            EXPECT_EQ(red.maxX, 29);
            EXPECT_EQ(red.minY, 10);
            EXPECT_EQ(red.maxY, 29);
        } else {
            EXPECT_EQ(red.maxX, 39);
        }
    }
}

}  // namespace
