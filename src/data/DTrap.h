#pragma once

#include <string>

// A trap (1..19) or a special item (-1 powder, -2 hoihoi).
struct DTrap {
    int id = 0;
    std::string name;
    std::string detail;
    int open = 0;         // heroine level from which it is offered
    int price = 0;        // points per unit
    int duration = 3600;  // seconds a used trap stays in effect
};
