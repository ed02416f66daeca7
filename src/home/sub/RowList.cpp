#include "home/sub/RowList.h"

#include "common/ViewHelpers.h"

#include "engine/ui/ListView.h"

namespace {
constexpr float kRowMargin = 32;
}

eng::ui::ListView* createRowList(eng::Node* parent, int tag, const eng::Size& size) {
    eng::ui::ListView* list = CreateListView(parent, tag, size, {0, 0}, eng::Vec2::ANCHOR_BOTTOM_LEFT,
                                             eng::ui::ScrollView::Direction::VERTICAL);
    if (!list) return nullptr;
    list->setItemsMargin(kRowMargin);
    list->setGravity(eng::ui::ListView::Gravity::CENTER_HORIZONTAL);
    list->setBounceEnabled(false);
    // The bars have no opaque bands: rows scrolled past the content area would show behind
    // their buttons and the panels.
    list->setClippingEnabled(true);
    return list;
}
