/*
 * Exercises the helpers that build scroll, list and page views, and the lookup that climbs from a
 * node to the scroll view around it. The first test builds views without a parent and reads back
 * their size and direction. The second uses the same helpers to nest a list inside a scroll view
 * and asks for the enclosing view from several depths.
 */
#include "HelpersFixture.h"
#include "common/ViewHelpers.h"

#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"
#include "engine/ui/PageView.h"

namespace {

using Direction = eng::ui::ScrollView::Direction;
using ViewHelpersTest = test::HelpersFixture;

TEST_F(ViewHelpersTest, ViewsTakeTheirSizeAndDirection) {
    const Direction directions[] = {Direction::VERTICAL, Direction::HORIZONTAL, Direction::BOTH};
    for (Direction direction : directions) {
        SCOPED_TRACE(static_cast<int>(direction));
        // A null parent is accepted: the view is still built and returned, just not attached to
        // anything.
        eng::ui::ScrollView* view = CreateScrollView(nullptr, 3, eng::Size(640, 480), eng::Vec2(1, 2),
                                                     eng::Vec2::ANCHOR_MIDDLE, direction);
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->getContentSize(), eng::Size(640, 480));
        EXPECT_EQ(view->getDirection(), direction);
        // A list lines its items up one way only; the engine keeps it vertical otherwise.
        if (direction == Direction::BOTH) continue;
        eng::ui::ListView* list = CreateListView(nullptr, 3, eng::Size(500, 800), eng::Vec2(1, 2),
                                                 eng::Vec2::ANCHOR_MIDDLE, direction);
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->getContentSize(), eng::Size(500, 800));
        EXPECT_EQ(list->getDirection(), direction);
    }

    eng::ui::PageView* pages =
        CreatePageView(nullptr, 4, eng::Size(1242, 1500), eng::Vec2(621, 1100), eng::Vec2::ANCHOR_MIDDLE);
    ASSERT_NE(pages, nullptr);
    EXPECT_EQ(pages->getContentSize(), eng::Size(1242, 1500));
    // Pages take the view's size, so the size must be in place before pages arrive.
    eng::ui::Layout* page = eng::ui::Layout::create();
    pages->addPage(page);
    // The page was created without a size of its own, so a match shows that adding it to the view
    // resized it.
    EXPECT_EQ(page->getContentSize(), eng::Size(1242, 1500));
}

TEST_F(ViewHelpersTest, ParentScrollViewIsTheNearestEnclosingOne) {
    eng::RefPtr<eng::Node> root = eng::Node::create();
    eng::ui::ScrollView* outer = CreateScrollView(root.get(), 1, eng::Size(400, 400), eng::Vec2::ZERO,
                                                  eng::Vec2::ZERO, Direction::VERTICAL);
    eng::Node* row = eng::Node::create();
    outer->addChild(row);  // lands in the inner container
    eng::Node* button = eng::Node::create();
    row->addChild(button);
    eng::ui::ListView* inner =
        CreateListView(row, 2, eng::Size(200, 100), eng::Vec2::ZERO, eng::Vec2::ZERO, Direction::HORIZONTAL);
    eng::Node* deep = eng::Node::create();
    inner->addChild(deep);

    struct Case {
        const char* name;
        const eng::Node* node;
        eng::ui::ScrollView* expected;
    };
    // The search begins at the node's parent, not at the node. From deep it meets inner first and
    // stops; from inner it passes row and the inner container and reaches outer. Starting at the
    // node itself would make inner and outer answer themselves. Running out of parents and being
    // given no node both answer null.
    const Case cases[] = {
        {"through the inner container and a row", button, outer},
        {"nested view: the nearest", deep, inner},
        {"a view answers its own enclosing view", inner, outer},
        {"outermost view", outer, nullptr},
        {"outside every view", root.get(), nullptr},
        {"no node", nullptr, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(GetParentScrollView(c.node), c.expected);
    }
}

}  // namespace
