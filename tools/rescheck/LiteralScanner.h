#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace rescheck {

// A string literal of C++ source, with adjacent pieces ("a" "b") already joined.
struct Literal {
    std::string text;
    int line = 0;  // where the literal starts, 1-based
};

// Pulls the string literals out of C++ source text: skips comments and character literals,
// understands encoding prefixes, raw strings and the common escapes. Not a compiler: a
// malformed file yields what could be read up to the fault.
class LiteralScanner {
public:
    [[nodiscard]] static std::vector<Literal> scan(std::string_view source);
};

}  // namespace rescheck
