#pragma once

#include "tools/rescheck/LiteralScanner.h"

#include <string>
#include <vector>

namespace rescheck {

struct CheckOptions {
    std::string repo;                // its src/ is scanned for resource names
    std::vector<std::string> roots;  // resource search roots, first match wins (as in the engine)
    std::string requiredList;        // the committed list of names the game will use
    std::string database;            // the built master data; may not exist yet
};

struct Finding {
    std::string name;
    std::string detail;
    std::string who;  // a list comment or "src/file.cpp:line"
};

struct Report {
    std::vector<Finding> problems;  // the check fails on any of these
    std::vector<Finding> pending;   // announced as "later" and not named by the code yet
    std::vector<std::string> notes;
    int checked = 0;  // concrete names looked at
};

// Collects every resource name the game uses (literals of its code and the committed list,
// families expanded over the master data) and makes sure each one exists and loads.
class ResourceCheck {
public:
    explicit ResourceCheck(CheckOptions options);
    [[nodiscard]] Report run() const;

    // Whether a literal of the code names a resource: a known extension after a non-empty
    // stem, or a known resource folder in front.
    [[nodiscard]] static bool looksLikeResource(const std::string& literal);
    // The resource-naming literals of one source text.
    [[nodiscard]] static std::vector<Literal> resourceLiterals(const std::string& source);

private:
    CheckOptions m_options;
};

}  // namespace rescheck
