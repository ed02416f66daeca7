/*
 * Names the positions text can be aligned to, across and down.
 */
#pragma once

namespace eng {

enum class TextHAlignment { LEFT, CENTER, RIGHT };
enum class TextVAlignment { TOP, CENTER, BOTTOM };

}  // namespace eng
