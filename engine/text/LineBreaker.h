#pragma once

#include <functional>
#include <string>
#include <vector>

namespace eng {

// Splits UTF-8 text into lines. Explicit line breaks are kept; a line may break between any
// two Japanese characters and at spaces, but a word of alphabetic text stays whole (a word
// wider than the limit gets a line of its own). Closing punctuation never starts a line and
// opening brackets never end one. Spaces at a break are dropped.
class LineBreaker {
public:
    using Measure = std::function<float(const std::string&)>;

    // `maxWidth` <= 0: no limit, only the explicit breaks.
    [[nodiscard]] static std::vector<std::string> split(const std::string& text, float maxWidth,
                                                        const Measure& measure);

    // Code points of the UTF-8 text; a damaged sequence counts as one point per byte.
    [[nodiscard]] static std::vector<char32_t> decode(const std::string& text);
};

}  // namespace eng
