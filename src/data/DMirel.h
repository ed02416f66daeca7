#pragma once

#include <string>

// One of the heroine's looks.
struct DMirel {
    int look = 0;
    std::string name;
    std::string detail;
};
