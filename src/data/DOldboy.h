#pragma once

#include <string>

// An old-man kind.
struct DOldboy {
    int id = 0;
    std::string name;
    std::string detail;
};
