#pragma once

#include <vector>

struct DBootstrap;

// The arrival draw over the spawn rows of a trap and a level. A row open at `level` weighs
// 16 × its rate, divided by the levels still left to its max; the others weigh nothing.

// The rows' weights added up: nothing can be drawn unless it is positive.
[[nodiscard]] int spawnWeightTotal(const std::vector<const DBootstrap*>& rows, int level);
// The row a draw `k` of 1..the total picks, the rows walked from the last as the table's
// weights were laid out for; none past the total.
[[nodiscard]] const DBootstrap* spawnRowAt(const std::vector<const DBootstrap*>& rows, int level, int k);
