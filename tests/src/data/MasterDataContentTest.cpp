// Checks the master data the build makes (db/mirel.db from assets/db/mirel.sql)
// against what the game's screens and the tutorial expect of it.
#include "data/DataManager.h"
#include "data/MasterDataCheck.h"

#include "engine/fs/FileUtils.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The tests read the database from the build tree, so it has to be built before they run.
const fs::path kBuiltResources = fs::path(MIREL_BINARY_DIR) / "resources";
constexpr int kLastLevel = 13;      // reaching it clears the game at once
constexpr int kLastHeldLevel = 12;  // so arrivals are drawn at levels 1..12
constexpr int kOldboyKinds = 13;
constexpr int kZombieKinds = 36;
constexpr int kTutorialTrap = 2;  // the step-6 arrival is the row trap 2 / old man 3 / zombie 6
// Used for both sides of the tutorial's balance: five picks must pay for the trap, and one fewer
// must not fill level 1.
constexpr int kTutorialPicksBeforeBuying = 5;

// The street's draw weight of a row at a level.
int weight(const DBootstrap& row, int level) {
    // A row that has not opened yet weighs nothing and cannot be drawn.
    if (level < row.open) {
        return 0;
    }
    // Integer arithmetic: rate 10 with max 12 gives 160 / 10 = 16 at level 2 and the full 160 at
    // level 11. The factor 16 leaves room for the division, but a small rate can still round down
    // to 0: rate 1 with max 20 at level 1 gives 16 / 19 = 0.
    int w = 16 * row.rate;
    // From max onwards the weight stays whole. The test also keeps the divisor above zero.
    if (row.max - level > 0) {
        w /= row.max - level;
    }
    return w;
}

int totalWeight(const DataManager& data, int trap, int level) {
    // Stays 0 when there are no rows, or when every row is closed or rounded down to 0.
    int total = 0;
    for (const DBootstrap* row : data.fetchBootstrap(trap, level)) {
        total += weight(*row, level);
    }
    return total;
}

// Average points of one arrival, weighted by the draw. Rows of weight 160 with 13 points and
// weight 40 with 18 points give (2080 + 720) / 200 = 14.
double meanPoints(const DataManager& data, int trap, int level) {
    double sum = 0;
    for (const DBootstrap* row : data.fetchBootstrap(trap, level)) {
        // The cast comes before the multiplication, so the product is computed in double and
        // cannot overflow int.
        sum += static_cast<double>(weight(*row, level)) * row->point;
    }
    const int total = totalWeight(data, trap, level);
    // With nothing to draw the mean is 0, which avoids dividing by zero.
    return total > 0 ? sum / total : 0.0;
}

// The database is loaded once for the whole suite and shared by the tests, which only read it. A
// test that changed the data would affect the ones after it.
class MasterDataContentTest : public ::testing::Test {
protected:
    // Runs once before the first test. The paths must be set before load(), and its result is kept
    // so that SetUp can report a failure in each test.
    static void SetUpTestSuite() {
        writable = fs::temp_directory_path() / ("mirel_master_" + std::to_string(getpid()));
        fs::create_directories(writable);
        eng::FileUtils::getInstance().setSearchPaths({kBuiltResources.string()});
        eng::FileUtils::getInstance().setWritablePath(writable.string() + "/");
        data = new DataManager();
        loaded = data->load();
    }

    static void TearDownTestSuite() {
        delete data;
        data = nullptr;
        fs::remove_all(writable);
    }

    // A fatal failure here makes GoogleTest skip the test body, so the bodies may rely on loaded
    // data.
    void SetUp() override { ASSERT_TRUE(loaded) << "db/mirel.db missing under " << kBuiltResources; }

    static fs::path writable;
    static DataManager* data;
    static bool loaded;
};

fs::path MasterDataContentTest::writable;
DataManager* MasterDataContentTest::data = nullptr;
bool MasterDataContentTest::loaded = false;

// Asks SQLite itself rather than DataManager, so a missing column is reported by table and name.
// Columns beyond the listed ones are allowed.
TEST_F(MasterDataContentTest, EveryTableHasTheColumnsTheGameReads) {
    const std::map<std::string, std::vector<std::string>> tables = {
        {"grow", {"level", "exp", "look", "title", "path"}},
        {"girl", {"look", "name", "detail"}},
        {"trap", {"id", "name", "detail", "open", "price", "duration"}},
        {"oldboy", {"id", "name", "detail"}},
        {"zombie", {"id", "sort", "name", "detail"}},
        {"bootstrap",
         {"trap_id", "oldboy_id", "zombie_id", "rate", "open", "max", "duration", "point", "exp"}},
    };
    sqlite3* db = nullptr;
    const fs::path file = kBuiltResources / "db" / "mirel.db";
    // Read-only mode does not create the file, so a missing database fails here instead of opening
    // empty.
    ASSERT_EQ(sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    for (const auto& [table, expected] : tables) {
        std::set<std::string> columns;
        const std::string sql = "pragma table_info(" + table + ")";
        sqlite3_stmt* statement = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr), SQLITE_OK);
        // A table that does not exist yields no rows, and then each of its expected columns is
        // reported.
        while (sqlite3_step(statement) == SQLITE_ROW) {
            // Column 1 of table_info is the column name; column 0 is its index.
            columns.insert(reinterpret_cast<const char*>(sqlite3_column_text(statement, 1)));
        }
        sqlite3_finalize(statement);
        for (const std::string& column : expected) {
            EXPECT_TRUE(columns.count(column)) << table << "." << column;
        }
    }
    sqlite3_close(db);
}

TEST_F(MasterDataContentTest, PassesTheLaunchCheck) {
    EXPECT_EQ(checkMasterData(*data), "");
}

TEST_F(MasterDataContentTest, GrowthTableRunsToAnEnding) {
    const auto& grows = data->getGrowList();
    // Fatal, because the loop below indexes the list up to kLastLevel.
    ASSERT_EQ(grows.size(), static_cast<size_t>(kLastLevel));
    int previousExp = 0;
    // Starting at look 1 means a first row with another look would count as an evolution.
    int previousLook = 1;
    int evolutions = 0;
    for (int i = 0; i < kLastLevel; ++i) {
        const DGrow& row = *grows[i];
        EXPECT_EQ(row.level, i + 1);
        EXPECT_FALSE(row.title.empty()) << "level " << row.level;
        EXPECT_FALSE(row.path.empty()) << "level " << row.level;
        EXPECT_NE(data->fetchMirel(row.look), nullptr) << "level " << row.level << " look " << row.look;
        EXPECT_GE(row.look, previousLook) << "the heroine never evolves backwards";
        evolutions += row.look != previousLook ? 1 : 0;
        previousLook = row.look;
        if (row.level < kLastLevel) {
            // Strictly rising from 0, so level 1 must already ask for more than nothing. The last
            // level is left out because its exp has to be 0.
            EXPECT_GT(row.exp, previousExp) << "level " << row.level;
            previousExp = row.exp;
        } else {
            EXPECT_EQ(row.exp, 0) << "the last level clears the game";
        }
    }
    EXPECT_EQ(grows.front()->look, 1);
    EXPECT_EQ(grows.back()->look, 3);
    // Together with the first look 1, the last look 3 and no step back, exactly two changes force
    // the order 1, 2, 3 with none skipped.
    EXPECT_EQ(evolutions, 2);
    std::set<std::string> paths;
    for (const auto& row : grows) {
        // insert reports false in second when the path is already in the set.
        EXPECT_TRUE(paths.insert(row->path).second) << "script " << row->path << " used twice";
    }
}

// For each table the row count and a lookup of every id from 1 upwards work together: if all ids
// are found and the count matches, there is no room for extra or repeated rows.
TEST_F(MasterDataContentTest, LooksKindsAndItemsAreComplete) {
    const auto named = [](const std::string& name, const std::string& detail) {
        return !name.empty() && !detail.empty();
    };
    ASSERT_EQ(data->getMirelList().size(), 3U);
    for (int look = 1; look <= 3; ++look) {
        const DMirel* mirel = data->fetchMirel(look);
        ASSERT_NE(mirel, nullptr) << look;
        EXPECT_TRUE(named(mirel->name, mirel->detail)) << "look " << look;
    }
    ASSERT_EQ(data->getOldboyList().size(), static_cast<size_t>(kOldboyKinds));
    for (int id = 1; id <= kOldboyKinds; ++id) {
        const DOldboy* oldboy = data->fetchOldboy(id);
        ASSERT_NE(oldboy, nullptr) << id;
        EXPECT_TRUE(named(oldboy->name, oldboy->detail)) << "old man " << id;
    }
    ASSERT_EQ(data->getZombieList().size(), static_cast<size_t>(kZombieKinds));
    for (int id = 1; id <= kZombieKinds; ++id) {
        const DZombie* zombie = data->fetchZombie(id);
        ASSERT_NE(zombie, nullptr) << id;
        EXPECT_TRUE(named(zombie->name, zombie->detail)) << "zombie " << id;
    }
    // Nineteen traps plus the two special items, -1 and -2, which live in the same table.
    ASSERT_EQ(data->getTrapList().size(), 21U);
    for (int id = 1; id <= 19; ++id) {
        const DTrap* trap = data->fetchTrap(id);
        ASSERT_NE(trap, nullptr) << id;
        EXPECT_TRUE(named(trap->name, trap->detail)) << "trap " << id;
        EXPECT_GT(trap->price, 0) << "trap " << id;
        EXPECT_GT(trap->duration, 0) << "trap " << id;
        EXPECT_GE(trap->open, 1) << "trap " << id;
    }
    for (int id : {-1, -2}) {
        const DTrap* item = data->fetchTrap(id);
        ASSERT_NE(item, nullptr) << id;
        EXPECT_TRUE(named(item->name, item->detail)) << "item " << id;
        EXPECT_EQ(item->price, 0) << "special items are not bought with points";
        EXPECT_LE(item->open, 1) << "the tutorial uses them at level 1";
    }
    EXPECT_GT(data->fetchTrap(ITEM_HOIHOI)->duration, 0) << "the hoihoi works for a while";
}

// Sorts the nineteen traps by opening level. Levels 1 to 12 each need at least one, and at least
// one must open at 13 or later, out of reach while the first round is played.
TEST_F(MasterDataContentTest, TrapsOpenAcrossTheLevelsAndOneAfterTheClear) {
    std::set<int> openingLevels;
    int afterClear = 0;
    for (int id = 1; id <= 19; ++id) {
        const int open = data->fetchTrap(id)->open;
        if (open > kLastHeldLevel) {
            ++afterClear;
        } else {
            openingLevels.insert(open);
        }
    }
    for (int level = 1; level <= kLastHeldLevel; ++level) {
        EXPECT_TRUE(openingLevels.count(level)) << "no trap opens at level " << level;
    }
    EXPECT_GE(afterClear, 1) << "the second round needs something new to set";
}

TEST_F(MasterDataContentTest, SpawnRowsReferToExistingKinds) {
    // Holds the trap, old man and zombie ids of the rows seen so far; the three together must be
    // unique, while any one of them may repeat.
    std::set<std::vector<int>> seen;
    for (const auto& row : data->getBootstrapList()) {
        const std::string where = "row " + std::to_string(row->trap_id) + "/" +
                                  std::to_string(row->oldboy_id) + "/" + std::to_string(row->zombie_id);
        // Trap 0 stands for no trap and has no row to look up. The range test is needed because
        // the special items are also in the trap table, and a lookup alone would accept -1 and -2.
        EXPECT_TRUE(row->trap_id == 0 ||
                    (row->trap_id >= 1 && row->trap_id <= 19 && data->fetchTrap(row->trap_id)))
            << where;
        EXPECT_NE(data->fetchOldboy(row->oldboy_id), nullptr) << where;
        EXPECT_NE(data->fetchZombie(row->zombie_id), nullptr) << where;
        EXPECT_GT(row->rate, 0) << where;
        EXPECT_GE(row->duration, 0) << where;
        EXPECT_GT(row->point, 0) << where;
        EXPECT_GT(row->exp, 0) << where;
        EXPECT_TRUE(seen.insert({row->trap_id, row->oldboy_id, row->zombie_id}).second) << where << " twice";
    }
}

// Includes trap 0, no trap set. A total of 0 would leave the draw without a candidate. Rows may
// exist and still add up to 0, through their opening level or through rounding in weight().
TEST_F(MasterDataContentTest, SomebodyArrivesUnderEveryTrapAtEveryLevel) {
    // After the first clear any trap may be set from level 1.
    for (int trap = 0; trap <= 19; ++trap) {
        for (int level = 1; level <= kLastHeldLevel; ++level) {
            EXPECT_GT(totalWeight(*data, trap, level), 0) << "trap " << trap << " level " << level;
        }
    }
}

TEST_F(MasterDataContentTest, TrapsPayBetterThanNoTrapOnceOffered) {
    for (int trap = 1; trap <= 19; ++trap) {
        // A trap opening at level 13 would otherwise have an empty range; the cap has it compared
        // at level 12.
        const int from = std::min(data->fetchTrap(trap)->open, kLastHeldLevel);
        for (int level = from; level <= kLastHeldLevel; ++level) {
            // Compares averages, so single rows under a trap may still pay less than some without
            // one.
            EXPECT_GT(meanPoints(*data, trap, level), meanPoints(*data, 0, level))
                << "trap " << trap << " level " << level;
        }
    }
}

TEST_F(MasterDataContentTest, EveryKindCanBeMetAndTheSecondRoundHasNewZombies) {
    std::set<int> oldboys;
    std::set<int> firstRound;
    std::set<int> anyRound;
    for (const auto& row : data->getBootstrapList()) {
        // Rows without a trap count as available from level 1.
        const int trapOpen = row->trap_id == 0 ? 1 : data->fetchTrap(row->trap_id)->open;
        // Judged at level 12, the last level where arrivals are drawn. Rows that open later, or
        // whose weight rounds to 0 there, do not count as a way to meet anybody.
        if (weight(*row, kLastHeldLevel) <= 0) {
            continue;
        }
        oldboys.insert(row->oldboy_id);
        anyRound.insert(row->zombie_id);
        // The trap must be on offer in the first round as well as the row being open. A zombie
        // whose only rows need a trap opening at 13 is left for the second round.
        if (trapOpen <= kLastHeldLevel && row->open <= kLastHeldLevel) {
            firstRound.insert(row->zombie_id);
        }
    }
    EXPECT_EQ(oldboys.size(), static_cast<size_t>(kOldboyKinds));
    EXPECT_EQ(anyRound.size(), static_cast<size_t>(kZombieKinds));
    std::vector<int> secondRoundOnly;
    // set_difference needs sorted input, which std::set provides. The result is the zombies met in
    // some round but not in the first.
    std::set_difference(anyRound.begin(), anyRound.end(), firstRound.begin(), firstRound.end(),
                        std::back_inserter(secondRoundOnly));
    EXPECT_FALSE(secondRoundOnly.empty())
        << "the clear message promises zombies the first round cannot bring";
}

TEST_F(MasterDataContentTest, TutorialFindsWhatItNeeds) {
    // The demonstration old man: the first no-trap row at level 1.
    const auto firstRows = data->fetchBootstrap(0, 1);
    // Fatal, because front() is read further down.
    ASSERT_FALSE(firstRows.empty());

    // The trap the tutorial's item screen offers: the last one opening at level 1 with a price.
    const DTrap* offered = nullptr;
    // No break: each match replaces the one before, so the last in list order remains.
    for (const auto& trap : data->getTrapList()) {
        if (trap->open == 1 && trap->price > 0) {
            offered = trap.get();
        }
    }
    ASSERT_NE(offered, nullptr);
    EXPECT_EQ(offered->id, kTutorialTrap) << "the step-6 arrival assumes this trap is set";

    // Looks up one exact row by trap, old man and zombie id, and gives null when there is none.
    const DBootstrap* lesson = data->fetchBootstrap(kTutorialTrap, 3, 6);
    ASSERT_NE(lesson, nullptr);
    EXPECT_GE(lesson->duration, 300) << "long enough that the powder lesson is needed";

    // Five picks of no-trap zombies come before the purchase, whatever was drawn.
    int poorest = firstRows.front()->point;
    int mostExp = 0;
    for (const DBootstrap* row : firstRows) {
        poorest = std::min(poorest, row->point);
        mostExp = std::max(mostExp, row->exp);
    }
    // Assumes each pick paid the least possible: with a poorest row of 13 points, five picks bring
    // 65, so the trap may cost at most 65.
    EXPECT_GE(kTutorialPicksBeforeBuying * poorest, offered->price);

    // The tutorial ends with the first level-up of its last step: the four picks at level 1
    // and the lesson's zombie must not finish level 1 before it.
    const DGrow* first = data->fetchGrow(1);
    ASSERT_NE(first, nullptr);
    // Strictly greater, since reaching the exp exactly would already finish the level. With at
    // most 1 exp a pick and 3 for the lesson, 4 * 1 + 3 = 7, so level 1 must need at least 8.
    EXPECT_GT(first->exp, (kTutorialPicksBeforeBuying - 1) * mostExp + lesson->exp);
}

TEST_F(MasterDataContentTest, EveryEpisodeHasItsScript) {
    const fs::path scripts = fs::path(MIREL_RESOURCES_DIR) / "script";
    bool any = false;
    // directory_iterator throws on a missing folder, so its existence is tested first.
    if (fs::is_directory(scripts)) {
        for (const auto& entry : fs::directory_iterator(scripts)) {
            any = any || entry.path().extension() == ".gsf";
        }
    }
    // A folder without any script skips the test instead of failing it. As soon as one .gsf file
    // is there, every level needs its own.
    if (!any) {
        GTEST_SKIP() << "no scripts in " << scripts << " yet";
    }
    for (const auto& row : data->getGrowList()) {
        // The path column holds the bare script name; the extension is added here.
        EXPECT_TRUE(fs::is_regular_file(scripts / (row->path + ".gsf")))
            << "level " << row->level << ": " << row->path;
    }
}

}  // namespace
