#pragma once

#include <string>
#include <vector>

namespace scriptcheck {

// One thing a script writer has to fix, at a line of a file.
struct Problem {
    std::string file;
    int line = 0;
    std::string message;
};

// Reads scripts as the game does (its parser, its tag factory, its resource lookup) and reports
// what would go wrong silently in play: XML errors, unknown elements and attributes, missing
// required attributes, numbers that do not convert, missing pictures, sheets and sounds, sounds
// outside the sound manager's lists or never defined, and shapes or objects used before they exist.
class ScriptCheck {
public:
    // Resources are looked up in `roots`, in order, as the engine's search paths.
    explicit ScriptCheck(std::vector<std::string> roots);

    // `path` is a script file; it is shown as given.
    [[nodiscard]] std::vector<Problem> checkFile(const std::string& path) const;
    // Every ".gsf" file directly in the directory, in name order.
    [[nodiscard]] std::vector<Problem> checkDirectory(const std::string& directory,
                                                      int* scripts = nullptr) const;

private:
    std::vector<std::string> m_Roots;
};

}  // namespace scriptcheck
