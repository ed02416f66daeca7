/*
 * Turns spawn rows into weights and a drawn number into a row. Both functions must weigh the same
 * rows at the same level, or a draw would not match the total.
 */
#include "street/SpawnDraw.h"

#include "data/DBootstrap.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>

namespace {

// Whatever the table's rates, no weight (nor the rows' sum) leaves int.
int weightOf(const DBootstrap& row, int level, std::size_t rowCount) {
    if (level < row.open) return 0;
    const int64_t largest =
        std::numeric_limits<int>::max() / static_cast<int64_t>(std::max<std::size_t>(rowCount, 1));
    // Rate 10 and max 8 at level 3 give 160 / 5 = 32; from level 8 on the full 160.
    int64_t weight = 16 * static_cast<int64_t>(row.rate);
    const int64_t over = static_cast<int64_t>(row.max) - level;
    if (over > 0) weight /= over;
    return static_cast<int>(std::clamp<int64_t>(weight, 0, largest));
}

}  // namespace

int spawnWeightTotal(const std::vector<const DBootstrap*>& rows, int level) {
    int total = 0;
    for (const DBootstrap* row : rows) total += weightOf(*row, level, rows.size());
    return total;
}

// With weights 5 and 3, draws 1 to 3 pick the last row and 4 to 8 the first.
const DBootstrap* spawnRowAt(const std::vector<const DBootstrap*>& rows, int level, int k) {
    for (std::size_t i = rows.size(); i-- > 0;) {
        const int weight = weightOf(*rows[i], level, rows.size());
        if (weight >= k) return rows[i];
        k -= weight;
    }
    return nullptr;
}
