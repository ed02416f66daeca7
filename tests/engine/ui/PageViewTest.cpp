/*
 * Checks a page view's layout, swipes, programmed slides and page removal against the current
 * index, the container's x and the page turns reported. SetUp builds three pages in a 1000 x 800
 * view and records the current index at each event, so an empty list of turns means no event came.
 * Tests let frames pass after a swipe or slide, because a turn is reported on landing and not at
 * the start.
 */
#include "../text/UiTestSupport.h"

#include "engine/ui/PageView.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using eng::Size;
using eng::Vec2;
using eng::ui::Layout;
using eng::ui::PageView;

class PageViewTest : public uitest::UiFixture {
protected:
    // The base runs first, since the view is added to its scene at the end.
    void SetUp() override {
        UiFixture::SetUp();
        pages = PageView::create();
        pages->setContentSize(Size(1000, 800));
        pages->setPosition(100, 200);
        for (int i = 0; i < 3; ++i) pages->addPage(Layout::create());
        pages->addEventListener([this](eng::Ref* sender, PageView::EventType) {
            turns.push_back(static_cast<int>(static_cast<PageView*>(sender)->getCurrentPageIndex()));
        });
        scene->addChild(pages);
    }
    // Page n is in view when this is -1000 * n.
    [[nodiscard]] float x() const { return pages->getInnerContainerPosition().x; }

    PageView* pages = nullptr;
    std::vector<int> turns;
};

TEST_F(PageViewTest, PagesTakeTheViewSizeSideBySide) {
    ASSERT_EQ(pages->getPageCount(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(pages->getPage(i)->getBoundingBox(), eng::Rect(1000.f * i, 0, 1000, 800));
    }
    EXPECT_EQ(pages->getInnerContainerSize(), Size(3000, 800));
    EXPECT_EQ(pages->getPage(3), nullptr);
}

TEST_F(PageViewTest, SwipesTurnPagesAndReportWhenTheyLand) {
    // The cases run in order on one view, each starting from the page the last one left: 0, 1, 1,
    // 2, 2, then back to 1.
    struct Case {
        const char* name;
        float from, to;
        // Fewer steps for a like distance make a faster swipe: 120 in 2 steps is 60 a step and
        // turns the page, 100 in 10 steps is 10 a step and does not.
        int steps;
        int page;
        std::vector<int> turns;
    } cases[] = {
        {"long swipe left", 900, 500, 8, 1, {1}},  {"short slow swipe springs back", 900, 800, 10, 1, {}},
        {"quick flick", 900, 780, 2, 2, {2}},      {"no page after the last", 900, 300, 8, 2, {}},
        {"long swipe right", 300, 900, 8, 1, {1}},
    };
    for (const Case& c : cases) {
        turns.clear();
        drag({c.from, 600}, {c.to, 600}, c.steps);
        EXPECT_TRUE(turns.empty()) << c.name << ": nothing reported while sliding";
        frames(30);
        EXPECT_EQ(pages->getCurrentPageIndex(), c.page) << c.name;
        EXPECT_FLOAT_EQ(x(), -1000.f * c.page) << c.name;
        EXPECT_EQ(turns, c.turns) << c.name;
    }
}

TEST_F(PageViewTest, ScrollToPageSlidesThereAndReportsOnce) {
    pages->scrollToPage(2);
    EXPECT_EQ(pages->getCurrentPageIndex(), 2) << "the target is current at once, for the arrows";
    // Nine frames are partway, eighteen have landed.
    frames(9);
    EXPECT_TRUE(turns.empty());
    EXPECT_LT(x(), 0);
    EXPECT_GT(x(), -2000);
    frames(9);
    EXPECT_FLOAT_EQ(x(), -2000);
    EXPECT_EQ(turns, std::vector<int>{2});

    pages->scrollToPage(9);  // clamped
    frames(20);
    EXPECT_EQ(turns, std::vector<int>{2}) << "already there: no turn";

    pages->setCurrentPageIndex(0);
    frames(20);
    EXPECT_FLOAT_EQ(x(), 0);
    EXPECT_EQ(turns, std::vector<int>{2}) << "jumps are silent";
    pages->scrollToPage(-3);
    EXPECT_EQ(pages->getCurrentPageIndex(), 0);
}

TEST_F(PageViewTest, RemovingPagesKeepsTheIndexInRange) {
    pages->setCurrentPageIndex(2);
    // Removing the current last page moves the index from 2 to 1, and the container follows
    // without a frame passing.
    pages->removePageAtIndex(2);
    EXPECT_EQ(pages->getPageCount(), 2);
    EXPECT_EQ(pages->getCurrentPageIndex(), 1);
    EXPECT_FLOAT_EQ(x(), -1000);
    // With no pages left the index is 0 and the container shrinks to the view's size, not to
    // nothing.
    pages->removeAllPages();
    EXPECT_EQ(pages->getCurrentPageIndex(), 0);
    EXPECT_EQ(pages->getInnerContainerSize(), Size(1000, 800));
}

}  // namespace
