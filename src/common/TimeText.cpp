/*
 * Turns seconds into Japanese duration text: 3605 gives "1時間" in short form and "1時間5秒" in full,
 * and 0 gives "0秒".
 */
#include "common/TimeText.h"

std::string sec2string(int64_t seconds, bool full) {
    const int64_t h = seconds / 60 / 60;
    const int64_t m = (seconds / 60) % 60;
    const int64_t s = seconds % 60;
    std::string text;
    if (h > 0) text += std::to_string(h) + "時間";
    if (m > 0 && (text.empty() || full)) text += std::to_string(m) + "分";
    if (text.empty() || (full && s > 0)) text += std::to_string(s) + "秒";
    return text;
}
