/*
 * Turns the goal text of an autoplayed run into a Goal and back; describe() writes a form that
 * parseGoal reads again, with a plain "clear" coming back as "clear=1".
 */
#include "autoplay/AutoplayGoal.h"

#include <charconv>

namespace host::autoplay {

namespace {

// The whole rest of the text must be one number: "level=5x" stops short of the end, "level=" and
// an overflowing number give an error, and "level=0" or "level=-3" fail the test for n < 1.
std::optional<int> positiveAfter(std::string_view text, std::string_view prefix) {
    if (text.substr(0, prefix.size()) != prefix) return std::nullopt;
    const std::string_view digits = text.substr(prefix.size());
    int n = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
    if (ec != std::errc() || end != digits.data() + digits.size() || n < 1) return std::nullopt;
    return n;
}

}  // namespace

std::optional<Goal> parseGoal(std::string_view text) {
    if (text == "tutorial") return Goal{Goal::Kind::Tutorial, 0};
    if (text == "clear") return Goal{Goal::Kind::Clear, 1};
    if (auto n = positiveAfter(text, "clear=")) return Goal{Goal::Kind::Clear, *n};
    if (auto n = positiveAfter(text, "level=")) return Goal{Goal::Kind::Level, *n};
    return std::nullopt;
}

std::string Goal::describe() const {
    switch (kind) {
        case Kind::Tutorial:
            return "tutorial";
        case Kind::Level:
            return "level=" + std::to_string(count);
        case Kind::Clear:
            break;
    }
    return "clear=" + std::to_string(count);
}

}  // namespace host::autoplay
