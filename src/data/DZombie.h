#pragma once

#include <string>

// A zombie kind. The table's sort column only orders the rows.
struct DZombie {
    int id = 0;
    std::string name;
    std::string detail;
};
