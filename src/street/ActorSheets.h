#pragma once

#include <string>
#include <vector>

// Sheets and animations of the street's characters.

// Loads the sheet into the sprite-frame cache unless it is there; true when it was loaded
// now, which is when its animations are made.
bool loadSheetOnce(const std::string& plist);
// Stores under `name` an animation of the named frames unless the cache has one by that name.
// Frames missing from the cache are left out; with none found nothing is stored (and it is
// logged), so playing it does nothing.
void cacheAnimation(const std::string& name, const std::vector<std::string>& frameNames, float delay,
                    unsigned loops);
// An animation that repeats as long as anything plays it.
inline constexpr unsigned LOOP_FOREVER = 2147483647U;
// `format` with its one integer conversion filled in.
[[nodiscard]] std::string formatName(const char* format, int id);
