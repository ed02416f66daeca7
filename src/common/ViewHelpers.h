#pragma once

#include "engine/base/Types.h"
#include "engine/ui/ListView.h"
#include "engine/ui/PageView.h"
#include "engine/ui/ScrollView.h"

// Scrolling views of a given content size, built and added like the other create helpers
// (NodeHelpers.h): added to `parent` when there is one, null when the engine could not make one.
eng::ui::PageView* CreatePageView(eng::Node* parent, int tag, const eng::Size& size,
                                  const eng::Vec2& position, const eng::Vec2& anchor);
eng::ui::ListView* CreateListView(eng::Node* parent, int tag, const eng::Size& size,
                                  const eng::Vec2& position, const eng::Vec2& anchor,
                                  eng::ui::ScrollView::Direction direction);
eng::ui::ScrollView* CreateScrollView(eng::Node* parent, int tag, const eng::Size& size,
                                      const eng::Vec2& position, const eng::Vec2& anchor,
                                      eng::ui::ScrollView::Direction direction);

// The nearest ancestor of `node` (not the node itself) that is a scroll view; null when none is.
[[nodiscard]] eng::ui::ScrollView* GetParentScrollView(const eng::Node* node);
// Always false: the engine's widgets and menus already test touches against the viewport of
// the scroll view they sit in, so the screens never need to.
[[nodiscard]] bool ContainsScrollViewViewport(const eng::Node* node);
