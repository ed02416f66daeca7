/*
 * Places page i at i view widths from the left, so page i shows when the inner container rests at
 * minus i widths. The current index changes as soon as a turn starts, while the reported index
 * catches up when the slide ends; comparing the two decides whether an event is sent. A released
 * drag goes through onDragEnded to scrollToPage, and the base class calls onAutoScrollEnded when
 * the slide is done.
 */
#include "engine/ui/PageView.h"

#include "engine/base/Log.h"

#include <algorithm>

namespace eng::ui {

namespace {

// A swipe turns the page past this share of the width, or above this speed (units a second).
constexpr float kTurnShare = 0.125f;
constexpr float kTurnSpeed = 800.f;

}  // namespace

PageView* PageView::create() {
    return eng::create<PageView>();
}

bool PageView::init() {
    if (!ScrollView::init()) return false;
    // Calls the base version, because the override in this class changes nothing and just logs
    // other directions.
    ScrollView::setDirection(Direction::HORIZONTAL);
    setInertiaScrollEnabled(false);
    setBounceEnabled(true);
    return true;
}

void PageView::setDirection(Direction direction) {
    if (direction != Direction::HORIZONTAL) logWarning("PageView: pages only turn horizontally");
}

void PageView::addPage(Widget* page) {
    insertPage(page, getPageCount());
}

void PageView::insertPage(Widget* page, ssize_t index) {
    if (!page || page->getParent()) {
        logError("PageView: a page must exist and have no parent");
        return;
    }
    const auto at = std::clamp<ssize_t>(index, 0, getPageCount());
    getInnerContainer()->addChild(page);
    m_pages.insert(m_pages.begin() + at, RefPtr<Widget>(page));
    layoutPages();
}

void PageView::removePage(Widget* page) {
    auto it = std::find_if(m_pages.begin(), m_pages.end(),
                           [page](const RefPtr<Widget>& p) { return p.get() == page; });
    if (it == m_pages.end()) return;
    // Holds the page until it has left the container, as the list may have had the last reference.
    RefPtr<Widget> keep = *it;
    m_pages.erase(it);
    getInnerContainer()->removeChild(page, true);
    layoutPages();
}

void PageView::removePageAtIndex(ssize_t index) {
    if (Widget* page = getPage(index)) removePage(page);
}

void PageView::removeAllPages() {
    while (!m_pages.empty()) removePage(m_pages.back().get());
}

std::vector<Widget*> PageView::getPages() const {
    std::vector<Widget*> pages;
    for (const auto& p : m_pages) pages.push_back(p.get());
    return pages;
}

Widget* PageView::getPage(ssize_t index) const {
    return index >= 0 && index < getPageCount() ? m_pages[static_cast<size_t>(index)].get() : nullptr;
}

// With no pages the upper bound is held at 0; otherwise it would be -1, below the lower bound,
// which std::clamp does not allow.
ssize_t PageView::clampIndex(ssize_t index) const {
    return std::clamp<ssize_t>(index, 0, std::max<ssize_t>(0, getPageCount() - 1));
}

void PageView::setContentSize(const Size& size) {
    ScrollView::setContentSize(size);
    layoutPages();
}

void PageView::layoutPages() {
    if (!getInnerContainer()) return;
    const Size& view = getContentSize();
    setInnerContainerSize(
        Size(view.width * static_cast<float>(std::max<ssize_t>(1, getPageCount())), view.height));
    for (size_t i = 0; i < m_pages.size(); ++i) {
        Widget* page = m_pages[i].get();
        page->setContentSize(view);
        const Vec2 anchor = page->isIgnoreAnchorPointForPosition() ? Vec2::ZERO : page->getAnchorPoint();
        page->setPosition(view.width * static_cast<float>(i) + anchor.x * view.width, anchor.y * view.height);
    }
    // Removing pages can leave the indexes past the end: with current index 2 and two pages left,
    // it becomes 1.
    m_current = clampIndex(m_current);
    m_reported = clampIndex(m_reported);
    // setInnerContainerPosition stops a running slide, so the snap to the page is skipped while a
    // slide or drag is under way.
    if (!isAutoScrolling() && !isDragging())
        setInnerContainerPosition(Vec2(-view.width * static_cast<float>(m_current), 0));
}

void PageView::setCurrentPageIndex(ssize_t index) {
    // Setting both indexes together is what keeps this move silent.
    m_current = m_reported = clampIndex(index);
    setInnerContainerPosition(Vec2(-getContentSize().width * static_cast<float>(m_current), 0));
}

void PageView::scrollToPage(ssize_t index) {
    scrollToPage(index, kTurnTime);
}

void PageView::scrollToPage(ssize_t index, float time) {
    // Updated before the slide starts, so getCurrentPageIndex gives the destination while the
    // pages are still moving.
    m_current = clampIndex(index);
    startAutoScroll(Vec2(-getContentSize().width * static_cast<float>(m_current), 0), time, true);
}

// With width 400 and page 1 current, the resting place is -400 and the limit is 50. Released at
// -460, the pull is -60 and page 2 comes next. If pull and speed point opposite ways, the later
// test wins and the page turns back. At either end scrollToPage clamps the index, so the pages
// spring back.
void PageView::onDragEnded(const Vec2& velocity) {
    const float width = getContentSize().width;
    // How far the pages were pulled from the current page's resting place.
    const float pulled = getInnerContainerPosition().x + width * static_cast<float>(m_current);
    ssize_t next = m_current;
    if (pulled < -width * kTurnShare || velocity.x < -kTurnSpeed) next = m_current + 1;
    if (pulled > width * kTurnShare || velocity.x > kTurnSpeed) next = m_current - 1;
    scrollToPage(next);
}

void PageView::onAutoScrollEnded() {
    if (m_current == m_reported || !m_pageCallback) {
        // Kept in step even without a listener, so one added later is not told of an old turn.
        m_reported = m_current;
        return;
    }
    m_reported = m_current;
    // The listener may release this view or replace the callback, so both are held for the length
    // of the call.
    RefPtr<PageView> keep(this);
    PageCallback callback = m_pageCallback;
    callback(this, EventType::TURNING);
}

}  // namespace eng::ui
