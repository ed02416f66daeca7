#pragma once

#include "engine/base/Types.h"

namespace eng {
class Node;
namespace ui {
class ListView;
}
}  // namespace eng

// The column of rows the item screen and the looks book share: filling `size` from the
// bottom-left corner, rows centred 32 apart, no bounce, clipped to its size. Null when the list
// cannot be made.
eng::ui::ListView* createRowList(eng::Node* parent, int tag, const eng::Size& size);
