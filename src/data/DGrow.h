#pragma once

#include <string>

// One row of the heroine's growth table: what it takes to leave a level.
struct DGrow {
    int level = 0;
    int exp = 0;   // 0 or less: the last level, the next level-up clears the game
    int look = 0;  // DMirel::look shown at this level
    std::string title;
    std::string path;  // story script name of this level's episode
};
