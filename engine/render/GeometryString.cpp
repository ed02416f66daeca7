/*
 * Turns braced geometry text into points, sizes and rectangles through one number reader that
 * accepts the text whole or not at all. Nesting is checked for balance, not shape, so "{1,2,3,4}"
 * reads as the same rectangle as "{{1,2},{3,4}}".
 */
#include "engine/render/GeometryString.h"

#include <cstdlib>

namespace eng {

namespace {

// Reads exactly `count` numbers from the braced text; false when it holds fewer or the
// braces do not balance.
bool readNumbers(const std::string& text, float* out, int count) {
    int depth = 0;
    int found = 0;
    const char* p = text.c_str();
    while (*p != '\0') {
        const char c = *p;
        if (c == '{') {
            ++depth;
            ++p;
        } else if (c == '}') {
            if (--depth < 0) return false;
            ++p;
        } else if (c == ',' || c == ' ' || c == '\t' || c == '\n' || c == '\r') {
            ++p;
        } else {
            char* end = nullptr;
            const float value = std::strtof(p, &end);
            // When strtof reads nothing, end stays at p and the loop would never advance. The
            // count test comes before the store, so a surplus number is never written past the end
            // of out.
            if (end == p || depth == 0 || found == count) return false;
            out[found++] = value;
            p = end;
        }
    }
    return depth == 0 && found == count;
}

}  // namespace

Vec2 pointFromString(const std::string& text) {
    float v[2];
    return readNumbers(text, v, 2) ? Vec2(v[0], v[1]) : Vec2::ZERO;
}

Size sizeFromString(const std::string& text) {
    float v[2];
    return readNumbers(text, v, 2) ? Size(v[0], v[1]) : Size::ZERO;
}

Rect rectFromString(const std::string& text) {
    float v[4];
    return readNumbers(text, v, 4) ? Rect(v[0], v[1], v[2], v[3]) : Rect::ZERO;
}

}  // namespace eng
