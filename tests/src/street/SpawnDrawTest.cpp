/*
 * Checks the weighted draw that chooses which spawn row an arrival comes from. One function sums
 * the weights of the rows open at a level, and the other turns a number k from 1 to that sum into
 * a row.
 */
#include "data/DBootstrap.h"
#include "street/SpawnDraw.h"

#include <gtest/gtest.h>

#include <limits>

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
        {1, 1, 288, 2},   {1, 128, 288, 2}, {1, 129, 288, 1}, {1, 288, 288, 1},
        {1, 289, 288, 0}, {3, 48, 336, 3},  {3, 49, 336, 2},  {3, 176, 336, 2},
        {3, 177, 336, 1}, {4, 96, 384, 3},  {6, 96, 384, 3},  {0, 1, 0, 0},
    };
    // At level 3 the weights are 160, 128 and 48: k 1 to 48 falls on the third row, 49 to 176 on
    // the second and 177 to 336 on the first. One past the total gives no row.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << ", k " << c.k);
        EXPECT_EQ(spawnWeightTotal(rows, c.level), c.total);
        const DBootstrap* picked = spawnRowAt(rows, c.level, c.k);
        EXPECT_EQ(picked ? picked->oldboy_id : 0, c.oldboy);
    }
    EXPECT_EQ(spawnWeightTotal({}, 1), 0);
    EXPECT_EQ(spawnRowAt({}, 1, 1), nullptr);
}

// A damaged table's rates: 16 × rate and the sum of the weights still fit in an int.
TEST(SpawnDrawTest, HugeRatesSaturateWithinInt) {
    constexpr int kMax = std::numeric_limits<int>::max();
    const DBootstrap a = row(1, kMax, 1, 0), b = row(2, kMax, 1, 0);
    const std::vector<const DBootstrap*> rows = {&a, &b};
    // Each weight is held to kMax / 2 = 1073741823, so the two add up to 2147483646, one below the
    // int maximum.
    EXPECT_EQ(spawnWeightTotal(rows, 1), 2 * (kMax / 2));
    // The last k of the second row's share, then the last of the first's.
    EXPECT_EQ(spawnRowAt(rows, 1, kMax / 2)->oldboy_id, 2);
    EXPECT_EQ(spawnRowAt(rows, 1, 2 * (kMax / 2))->oldboy_id, 1);
}

}  // namespace
