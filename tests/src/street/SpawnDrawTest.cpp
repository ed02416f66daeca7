#include "street/SpawnDraw.h"

#include "data/DBootstrap.h"

#include <gtest/gtest.h>

namespace {

DBootstrap row(int oldboy, int rate, int open, int max) {
    DBootstrap r;
    r.oldboy_id = oldboy;
    r.rate = rate;
    r.open = open;
    r.max = max;
    return r;
}

TEST(SpawnDrawTest, WeighsTheOpenRowsAndWalksThemFromTheLast) {
    // 160 and 128 from level 1; the third opens at 3 and weighs 96 / (5 - level) below its max.
    const DBootstrap first = row(1, 10, 1, 0), second = row(2, 8, 1, 0), late = row(3, 6, 3, 5);
    const std::vector<const DBootstrap*> rows = {&first, &second, &late};
    const struct Case {
        int level;
        int k;
        int total;
        int oldboy;  // 0: none
    } cases[] = {
        {1, 1, 288, 2},   {1, 128, 288, 2}, {1, 129, 288, 1}, {1, 288, 288, 1}, {1, 289, 288, 0},
        {3, 48, 336, 3},  {3, 49, 336, 2},  {3, 176, 336, 2}, {3, 177, 336, 1}, {4, 96, 384, 3},
        {6, 96, 384, 3},  {0, 1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << ", k " << c.k);
        EXPECT_EQ(spawnWeightTotal(rows, c.level), c.total);
        const DBootstrap* picked = spawnRowAt(rows, c.level, c.k);
        EXPECT_EQ(picked ? picked->oldboy_id : 0, c.oldboy);
    }
    EXPECT_EQ(spawnWeightTotal({}, 1), 0);
    EXPECT_EQ(spawnRowAt({}, 1, 1), nullptr);
}

}  // namespace
