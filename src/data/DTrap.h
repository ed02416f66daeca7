#pragma once

#include <string>

// The special items' ids; the traps are 1..19.
enum ItemId : int {
    ITEM_POWDER = -1,
    ITEM_HOIHOI = -2,
    ITEM_POINTS = -4,  // the points purse: a save record only, never offered
};

// A trap (1..19) or a special item (ITEM_POWDER, ITEM_HOIHOI).
struct DTrap {
    int id = 0;
    std::string name;
    std::string detail;
    int open = 0;         // heroine level from which it is offered
    int price = 0;        // points per unit
    int duration = 3600;  // seconds a used trap stays in effect
};
