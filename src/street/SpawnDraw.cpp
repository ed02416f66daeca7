#include "street/SpawnDraw.h"

#include "data/DBootstrap.h"

#include <cstddef>

namespace {

int weightOf(const DBootstrap& row, int level) {
    if (level < row.open) return 0;
    int weight = 16 * row.rate;
    if (row.max - level > 0) weight /= row.max - level;
    return weight;
}

}  // namespace

int spawnWeightTotal(const std::vector<const DBootstrap*>& rows, int level) {
    int total = 0;
    for (const DBootstrap* row : rows) total += weightOf(*row, level);
    return total;
}

const DBootstrap* spawnRowAt(const std::vector<const DBootstrap*>& rows, int level, int k) {
    for (std::size_t i = rows.size(); i-- > 0;) {
        const int weight = weightOf(*rows[i], level);
        if (weight >= k) return rows[i];
        k -= weight;
    }
    return nullptr;
}
