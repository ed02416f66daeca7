/*
 * Keeps an ordered list of items beside the inner container's children and positions them from it.
 * Changes to the items, margin, gravity, direction or view size end in doLayout, which sizes the
 * inner container first and then places the items inside it. Lookups prune the list first, so
 * indexes count just the items still in the container.
 */
#include "engine/ui/ListView.h"

#include "engine/base/Log.h"

#include <algorithm>

namespace eng::ui {

ListView* ListView::create() {
    return eng::create<ListView>();
}

bool ListView::init() {
    if (!ScrollView::init()) return false;
    setDirection(Direction::VERTICAL);
    return true;
}

void ListView::pushBackCustomItem(Widget* item) {
    insertCustomItem(item, static_cast<ssize_t>(m_items.size()));
}

// Refuses a null item or one that already has a parent. With three items, index 7 becomes 3 and
// index -1 becomes 0.
void ListView::insertCustomItem(Widget* item, ssize_t index) {
    if (!item) {
        logError("ListView: null item");
        return;
    }
    if (item->getParent()) {
        logError("ListView: the item already has a parent");
        return;
    }
    // Pruning comes before the clamp, so the index is measured against items that are still
    // present.
    prune();
    const auto at = static_cast<size_t>(std::clamp<ssize_t>(index, 0, static_cast<ssize_t>(m_items.size())));
    getInnerContainer()->addChild(item);
    m_items.insert(m_items.begin() + static_cast<std::ptrdiff_t>(at), RefPtr<Widget>(item));
    doLayout();
}

void ListView::removeItem(ssize_t index) {
    if (Widget* item = getItem(index)) removeChild(item, true);
}

void ListView::removeLastItem() {
    // On an empty list this passes -1, for which getItem returns null, so nothing is removed.
    removeItem(static_cast<ssize_t>(m_items.size()) - 1);
}

void ListView::removeAllItems() {
    removeAllChildrenWithCleanup(true);
}

// Const because lookups call it too, which is why the item list is mutable.
void ListView::prune() const {
    std::erase_if(m_items,
                  [this](const RefPtr<Widget>& item) { return item->getParent() != getInnerContainer(); });
}

std::vector<Widget*> ListView::getItems() const {
    prune();
    std::vector<Widget*> items;
    for (const auto& item : m_items) items.push_back(item.get());
    return items;
}

Widget* ListView::getItem(ssize_t index) const {
    prune();
    if (index < 0 || static_cast<size_t>(index) >= m_items.size()) return nullptr;
    return m_items[static_cast<size_t>(index)].get();
}

ssize_t ListView::getIndex(const Widget* item) const {
    prune();
    auto it = std::find_if(m_items.begin(), m_items.end(),
                           [item](const RefPtr<Widget>& w) { return w.get() == item; });
    return it == m_items.end() ? -1 : static_cast<ssize_t>(it - m_items.begin());
}

// Converts the point to the inner container's space: with the container at y -300, a point at y 20
// becomes 320. Where boxes overlap, the earlier item in the list wins.
Widget* ListView::getItemAt(const Vec2& point) const {
    const Vec2 inner = point - getInnerContainerPosition();
    for (Widget* item : getItems()) {
        if (item->getBoundingBox().containsPoint(inner)) return item;
    }
    return nullptr;
}

void ListView::setGravity(Gravity gravity) {
    m_gravity = gravity;
    doLayout();
}

void ListView::setItemsMargin(float margin) {
    m_margin = margin;
    doLayout();
}

void ListView::setDirection(Direction direction) {
    if (direction != Direction::VERTICAL && direction != Direction::HORIZONTAL) {
        logWarning("ListView: only vertical or horizontal lists; keeping vertical");
        direction = Direction::VERTICAL;
    }
    ScrollView::setDirection(direction);
    doLayout();
}

void ListView::removeChild(Node* child, bool cleanup) {
    RefPtr<Node> keep(child);  // the list may hold the last reference
    // Dropped from the list before the base call. A child that is not an item matches nothing here
    // and is still passed on.
    std::erase_if(m_items, [child](const RefPtr<Widget>& w) { return w.get() == child; });
    ScrollView::removeChild(child, cleanup);
    doLayout();
}

void ListView::removeAllChildrenWithCleanup(bool cleanup) {
    ScrollView::removeAllChildrenWithCleanup(cleanup);
    m_items.clear();
    doLayout();
}

void ListView::setContentSize(const Size& size) {
    ScrollView::setContentSize(size);
    doLayout();
}

// Works in two passes: the first measures the boxes and their total length, the second walks a
// cursor along the list. Does nothing until the inner container exists.
void ListView::doLayout() {
    if (!getInnerContainer()) return;
    prune();
    const bool vertical = getDirection() == Direction::VERTICAL;
    const Size& view = getContentSize();
    // Item boxes as drawn (scale included).
    std::vector<Size> boxes;
    float length = 0;
    for (const auto& item : m_items) {
        const Size& c = item->getContentSize();
        boxes.emplace_back(c.width * item->getScaleX(), c.height * item->getScaleY());
        length += vertical ? boxes.back().height : boxes.back().width;
    }
    // Three items of 100 with margin 10 need 320. The empty check matters because size() - 1 would
    // wrap around on an unsigned zero.
    if (!m_items.empty()) length += m_margin * static_cast<float>(m_items.size() - 1);
    setInnerContainerSize(vertical ? Size(view.width, length) : Size(length, view.height));
    // Read back because setInnerContainerSize enlarges the container to at least the view. Items
    // totalling 320 in a view of 400 get a container of 400, so the first item still starts at the
    // top.
    const Size& inner = getInnerContainerSize();

    float cursor = vertical ? inner.height : 0.f;
    for (size_t i = 0; i < m_items.size(); ++i) {
        Widget* item = m_items[i].get();
        const Size& box = boxes[i];
        float x = 0;
        float y = 0;
        if (vertical) {
            switch (m_gravity) {
                case Gravity::RIGHT:
                    x = inner.width - box.width;
                    break;
                case Gravity::CENTER_HORIZONTAL:
                    x = (inner.width - box.width) * 0.5f;
                    break;
                // A gravity meant for the other axis lands here too, so it acts as left.
                default:
                    x = 0;
                    break;
            }
            // The vertical cursor runs downwards, since y grows upwards. From 400, a box of 100
            // sits at y 300, and with margin 10 the next one starts from 290.
            y = cursor - box.height;
            cursor = y - m_margin;
        } else {
            switch (m_gravity) {
                case Gravity::TOP:
                    y = inner.height - box.height;
                    break;
                case Gravity::CENTER_VERTICAL:
                    y = (inner.height - box.height) * 0.5f;
                    break;
                // Gravities for vertical lists end up here as well, including the default
                // CENTER_HORIZONTAL, and put the item at the bottom.
                default:
                    y = 0;
                    break;
            }
            x = cursor;
            cursor = x + box.width + m_margin;
        }
        // The box's bottom-left corner at (x, y), whatever the item's anchor.
        const Vec2 anchor = item->isIgnoreAnchorPointForPosition() ? Vec2::ZERO : item->getAnchorPoint();
        item->setPosition(x + anchor.x * box.width, y + anchor.y * box.height);
    }
}

}  // namespace eng::ui
