#pragma once

#include "engine/base/Types.h"

#include <optional>

namespace host {

// Where the old man of street slot `slot` stands now, in screen pixels (the centre of his
// sprite), found through the running scene as a tester would. None while no street is shown,
// the slot is free, or he is off screen.
[[nodiscard]] std::optional<eng::Vec2> streetSlotOnScreen(int slot);

}  // namespace host
