#pragma once

#include "engine/base/RefPtr.h"
#include "engine/ui/ScrollView.h"

#include <sys/types.h>

#include <functional>
#include <vector>

namespace eng::ui {

// Pages side by side, one showing at a time. A swipe past an eighth of the width (or a quick
// flick) turns to the neighbouring page; a shorter one springs back. A turn reports TURNING
// when the pages come to rest on a page other than the one last reported.
class PageView : public ScrollView {
public:
    enum class EventType { TURNING };
    using PageCallback = std::function<void(Ref*, EventType)>;

    static PageView* create();
    bool init() override;

    // Each page takes the page view's size.
    void addPage(Widget* page);
    void insertPage(Widget* page, ssize_t index);
    void removePage(Widget* page);
    void removePageAtIndex(ssize_t index);
    void removeAllPages();
    [[nodiscard]] std::vector<Widget*> getPages() const;
    [[nodiscard]] Widget* getPage(ssize_t index) const;
    [[nodiscard]] ssize_t getPageCount() const { return static_cast<ssize_t>(m_pages.size()); }

    [[nodiscard]] ssize_t getCurrentPageIndex() const { return m_current; }
    // At once, without an event.
    void setCurrentPageIndex(ssize_t index);
    // Slides there (the index is clamped to the pages).
    void scrollToPage(ssize_t index);
    void scrollToPage(ssize_t index, float time);

    using ScrollView::addEventListener;
    void addEventListener(PageCallback callback) { m_pageCallback = std::move(callback); }

    void setContentSize(const Size& size) override;
    void setDirection(Direction direction) override;

protected:
    friend class eng::Factory;
    PageView() = default;
    void onDragEnded(const Vec2& velocity) override;
    void onAutoScrollEnded() override;

private:
    static constexpr float kTurnTime = 0.3f;

    void layoutPages();
    [[nodiscard]] ssize_t clampIndex(ssize_t index) const;

    std::vector<RefPtr<Widget>> m_pages;
    ssize_t m_current = 0;
    ssize_t m_reported = 0;
    PageCallback m_pageCallback;
};

}  // namespace eng::ui
