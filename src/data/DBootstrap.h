#pragma once

// One possible arrival on the street: under trap_id, an old man of oldboy_id comes
// and turns into zombie_id.
struct DBootstrap {
    int trap_id = 0;  // 0: no trap set
    int oldboy_id = 0;
    int zombie_id = 0;
    int rate = 0;      // base weight in the draw
    int open = 0;      // heroine level from which the row can be drawn
    int max = 0;       // level the weight is scaled against
    int duration = 0;  // seconds the bitten old man crouches
    int point = 0;
    int exp = 0;
};
