#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace rescheck {

// One line of the committed list of names the game will use.
struct RequiredEntry {
    std::string name;     // a name or a family pattern
    std::string ids;      // the set a family expands over; empty for a plain name
    bool later = false;   // not written yet: pending until the code names it
    bool ignore = false;  // a literal of the code that is no shipped resource
    std::vector<std::string>
        covers;       // a font: resources (a folder ends in "/") whose every character it must draw
    std::string who;  // the comment: who uses it
    int line = 0;
};

// Reads the list: "<name> [ids=<set>] [covers=<a>,<b>] [later] [ignore]  # who uses it"; blank lines and
// lines starting with '#' are skipped. Faulty lines are reported in `errors` and left out.
class RequiredList {
public:
    [[nodiscard]] static std::vector<RequiredEntry> parse(std::string_view text,
                                                          std::vector<std::string>& errors);
};

}  // namespace rescheck
