/*
 * Drives a list view through layout, item edits, timed scrolls and simulated touches, then checks
 * item boxes, the inner container's position and the events raised. makeList fills a list, starts
 * recording its events and puts it in the fixture's scene; the tests then press, move, release and
 * let frames pass before they read y() or count(). The inner container's y equals view height
 * minus inner height when the top shows, and 0 when the bottom does. Frames pass at 60 a second,
 * so the expected positions depend on exact frame counts.
 */
#include "../text/UiTestSupport.h"

#include "engine/menu/Menu.h"
#include "engine/menu/MenuItemSprite.h"
#include "engine/ui/ListView.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using eng::Rect;
using eng::Size;
using eng::Vec2;
using eng::ui::ListView;
using eng::ui::ScrollView;
using eng::ui::Widget;

// The anchor is a parameter because the list has to place a row by its box, wherever the anchor
// lies in it.
Widget* item(float w, float h, Vec2 anchor = {0.5f, 0.5f}) {
    Widget* widget = Widget::create();
    widget->setContentSize(Size(w, h));
    widget->setAnchorPoint(anchor);
    return widget;
}

class ListViewTest : public uitest::UiFixture {
protected:
    // A vertical list of `count` rows 100 high in a 600 x 400 view at (100, 200).
    ListView* makeList(int count) {
        ListView* list = ListView::create();
        list->setContentSize(Size(600, 400));
        list->setPosition(100, 200);
        for (int i = 0; i < count; ++i) list->pushBackCustomItem(item(500, 100));
        // Attached after the rows are pushed, so nothing raised while filling the list is
        // recorded.
        list->addEventListener([this](eng::Ref*, ScrollView::EventType type) { events.push_back(type); });
        scene->addChild(list);
        return list;
    }
    static float y(ListView* list) { return list->getInnerContainerPosition().y; }
    int count(ScrollView::EventType type) const {
        return static_cast<int>(std::count(events.begin(), events.end(), type));
    }

    // Shared by the lists one test makes and added to until cleared, so a count runs from the
    // start of the test or from the last clear().
    std::vector<ScrollView::EventType> events;
};

TEST_F(ListViewTest, ItemsLineUpWithMarginAndGravity) {
    using G = ListView::Gravity;
    using D = ScrollView::Direction;
    struct Case {
        D direction;
        G gravity;
        // Vertical: the first box fills y 300..400, so the second starts at 300 - 32 - 50 = 218.
        // Horizontal: the second starts at x = 200 + 32 = 232. Centring across the width gives
        // (600 - 200) / 2 = 200 and (600 - 300) / 2 = 150.
        Rect first, second;  // boxes in the inner container
    } cases[] = {
        // 600 x 400 view; items 200 x 100 (anchor middle) and 300 x 50 (anchor bottom-left), margin 32.
        {D::VERTICAL, G::LEFT, {0, 300, 200, 100}, {0, 218, 300, 50}},
        {D::VERTICAL, G::CENTER_HORIZONTAL, {200, 300, 200, 100}, {150, 218, 300, 50}},
        {D::VERTICAL, G::RIGHT, {400, 300, 200, 100}, {300, 218, 300, 50}},
        {D::HORIZONTAL, G::TOP, {0, 300, 200, 100}, {232, 350, 300, 50}},
        {D::HORIZONTAL, G::CENTER_VERTICAL, {0, 150, 200, 100}, {232, 175, 300, 50}},
        {D::HORIZONTAL, G::BOTTOM, {0, 0, 200, 100}, {232, 0, 300, 50}},
    };
    for (const Case& c : cases) {
        ListView* list = ListView::create();
        list->setContentSize(Size(600, 400));
        list->setDirection(c.direction);
        Widget* a = item(200, 100);
        Widget* b = item(300, 50, {0, 0});
        list->pushBackCustomItem(a);
        list->pushBackCustomItem(b);
        // Margin and gravity change after the items are in, and the boxes are read with no frame
        // or doLayout() between, so the getters have to reflect the new layout at once.
        list->setItemsMargin(32);
        list->setGravity(c.gravity);
        EXPECT_EQ(a->getBoundingBox(), c.first) << static_cast<int>(c.gravity);
        EXPECT_EQ(b->getBoundingBox(), c.second) << static_cast<int>(c.gravity);
        EXPECT_EQ(list->getInnerContainerSize(), Size(600, 400)) << "never smaller than the view";
    }
}

TEST_F(ListViewTest, InnerContainerGrowsAndTheTopStaysInView) {
    ListView* list = makeList(10);
    list->setItemsMargin(10);
    // Ten rows of 100 and nine gaps of 10: the margin goes between rows, not after the last.
    EXPECT_EQ(list->getInnerContainerSize(), Size(600, 1090));
    EXPECT_FLOAT_EQ(y(list), 400 - 1090) << "the first row shows at the top";
    EXPECT_EQ(list->getItem(0)->getBoundingBox(), Rect(50, 990, 500, 100));
    EXPECT_EQ(list->getItem(9)->getBoundingBox(), Rect(50, 0, 500, 100));
}

TEST_F(ListViewTest, ItemsCanBeLookedUpInsertedAndRemoved) {
    ListView* list = makeList(3);
    Widget* first = list->getItem(0);
    Widget* wide = item(500, 40);
    list->insertCustomItem(wide, 1);
    EXPECT_EQ(list->getIndex(wide), 1);
    EXPECT_EQ(list->getIndex(first), 0);
    // Four items are in the list now, so index 4 is one past the end.
    EXPECT_EQ(list->getItem(4), nullptr);
    EXPECT_EQ(list->getItem(-1), nullptr);
    EXPECT_EQ(list->getIndex(item(1, 1)), -1);
    // The rows total 340, less than the view, so the inner container sits at 0 and view and
    // container coordinates agree. The first row covers x 50..550 and y 300..400.
    EXPECT_EQ(list->getItemAt(Vec2(300, 350)), first);
    EXPECT_EQ(list->getItemAt(Vec2(10, 350)), nullptr) << "beside the rows";

    list->removeItem(0);
    EXPECT_EQ(list->getIndex(wide), 0);
    EXPECT_FLOAT_EQ(wide->getBoundingBox().getMaxY(), 400) << "the rest moves up";
    // Taken out behind the list's back: forgotten, not left dangling.
    list->getItem(1)->removeFromParent();
    EXPECT_EQ(list->getItems().size(), 2u);
    // A layout pass after the removal has to work from the two rows that are left.
    list->doLayout();
    list->removeAllItems();
    EXPECT_TRUE(list->getItems().empty());
    EXPECT_EQ(list->getInnerContainerSize(), Size(600, 400));
}

TEST_F(ListViewTest, ScrollToAPercentageTakesItsTime) {
    ListView* list = makeList(10);  // inner 1000 high: the top shows at y -600
    // 0.5 seconds is 30 frames. Half of the 600 range ends at y -300, so constant speed would give
    // -450 after 15 frames.
    list->scrollToPercentVertical(50, 0.5f, true);
    frames(15);
    EXPECT_TRUE(list->isAutoScrolling());
    EXPECT_GT(y(list), -600);
    EXPECT_LT(y(list), -300);
    EXPECT_GT(y(list), -450) << "eased out: more than half the way at half the time";
    // 29 frames in all: still scrolling. The next one lands it.
    frames(14);
    EXPECT_TRUE(list->isAutoScrolling());
    frame();
    EXPECT_FALSE(list->isAutoScrolling());
    EXPECT_FLOAT_EQ(y(list), -300);
    EXPECT_NEAR(list->getScrolledPercentVertical(), 50, 1e-3);
    EXPECT_EQ(count(ScrollView::EventType::AUTOSCROLL_ENDED), 1);

    // 0.2 seconds is 12 frames from -300 to 0, or 25 a frame, hence -150 after six.
    list->scrollToPercentVertical(100, 0.2f, false);
    frames(6);
    EXPECT_NEAR(y(list), -150, 1e-3) << "without easing the speed is constant";
    frames(6);
    EXPECT_FLOAT_EQ(y(list), 0);
    EXPECT_EQ(count(ScrollView::EventType::SCROLL_TO_BOTTOM), 1);

    list->jumpToPercentVertical(0);
    EXPECT_FLOAT_EQ(y(list), -600);
    EXPECT_FALSE(list->isAutoScrolling());
}

TEST_F(ListViewTest, AFlickGlidesOnAndASlowReleaseDoesNot) {
    ListView* list = makeList(20);  // inner 2000; top shows at -1600
    // 30 units a frame, 1800 a second.
    press({400, 300});
    for (int i = 1; i <= 8; ++i) move({400, 300 + 30.f * i});
    EXPECT_FLOAT_EQ(y(list), -1600 + 240) << "the content follows the finger";
    release({400, 540});
    // Read before the next frame, so the distance glided can be told from the distance dragged.
    const float released = y(list);
    EXPECT_TRUE(list->isAutoScrolling());
    frames(60);
    EXPECT_FALSE(list->isAutoScrolling());
    EXPECT_GT(y(list), released + 300) << "the glide carried it on";

    // The same drag, but the finger rests before lifting: no glide.
    list->jumpToTop();
    press({400, 300});
    for (int i = 1; i <= 8; ++i) move({400, 300 + 30.f * i});
    // 0.2 seconds without movement, enough for the earlier speed to count no more at the release.
    frames(12);
    const float rested = y(list);
    release({400, 540});
    frames(30);
    EXPECT_FLOAT_EQ(y(list), rested);
}

TEST_F(ListViewTest, EdgesHoldWithoutBounceAndSpringBackWithIt) {
    for (bool bounce : {false, true}) {
        events.clear();
        ListView* list = makeList(10);
        list->setBounceEnabled(bounce);
        press({400, 500});
        // The finger goes down 200 while the first row is already at the top, so the content can
        // follow only by leaving its range.
        for (int i = 1; i <= 5; ++i) move({400, 500 - 40.f * i});  // pulling down at the top
        // Read while the finger is still down; after the release a bouncing list returns to -600
        // and the two cases look the same.
        const float pulled = y(list);
        release({400, 300});
        frames(30);
        if (bounce) {
            EXPECT_LT(pulled, -600) << "pulled past the edge";
            EXPECT_EQ(count(ScrollView::EventType::BOUNCE_TOP), 1);
        } else {
            EXPECT_FLOAT_EQ(pulled, -600) << "held at the edge";
        }
        EXPECT_FLOAT_EQ(y(list), -600);
        // The next pass puts its list in the same place, so this one has to go or both would lie
        // under the finger.
        list->removeFromParent();
    }
}

TEST_F(ListViewTest, ButtonsInRowsTakeTapsButNotDrags) {
    ListView* list = makeList(0);
    std::vector<int> taps;
    for (int i = 0; i < 10; ++i) {
        Widget* row = item(500, 100);
        auto* button = eng::MenuItemSprite::create(eng::Node::create(), nullptr,
                                                   [&taps, i](eng::Ref*) { taps.push_back(i); });
        // The button's picture is a bare node, so button and picture are given the row's size by
        // hand.
        button->setContentSize(Size(500, 100));
        button->getNormalImage()->setContentSize(Size(500, 100));
        button->setPosition(250, 50);
        row->addChild(eng::Menu::createWithItem(button));
        list->pushBackCustomItem(row);
    }
    // Row 0 spans y 500..600 on screen.
    tap({300, 550});
    EXPECT_EQ(taps, std::vector<int>{0});

    // Moves up 200 in five steps; the check below asks for more than 150 of it.
    drag({300, 550}, {300, 750}, 5);
    frames(60);
    EXPECT_EQ(taps, std::vector<int>{0}) << "a drag that began on a button scrolls instead";
    EXPECT_GT(y(list), -600 + 150);

    // A row scrolled out of the clipped view takes no tap where it would be drawn.
    list->jumpToTop();
    // Row 4 spans y 100..200 on screen, while the view ends at y 200.
    tap({300, 150});  // below the view: row 4 lies there, hidden by the clipping
    EXPECT_EQ(taps, std::vector<int>{0});
    list->setClippingEnabled(false);
    tap({300, 150});
    EXPECT_EQ(taps, (std::vector<int>{0, 4})) << "without clipping it shows, and takes taps";
}

}  // namespace
