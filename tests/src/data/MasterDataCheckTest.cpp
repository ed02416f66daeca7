/*
 * Runs checkMasterData over small SQLite databases and compares its answer, word for word, with
 * the expected message. The fixture points the engine's file lookup at a temporary folder. Each
 * check then writes the sound tables plus one SQL change into a fresh file there, loads it through
 * DataManager and hands the result to the check. An empty answer means the tables pass. The
 * parameter list holds one broken table per case, so a changed message wording or a changed row
 * order fails here.
 */
#include "data/MasterDataCheck.h"

#include "data/DataManager.h"
#include "engine/fs/FileUtils.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// The smallest tables the game can run on: three levels, one look, traps 1..19 and the
// special items, one old man, one zombie and two spawn rows.
const char* const kSoundTables = R"(
create table grow (level integer, exp integer, look integer, title text, path text);
insert into grow values (1, 10, 1, 'a', 'story01'), (2, 20, 1, 'b', 'story02'), (3, 0, 1, 'c', 'ending');
create table girl (look integer, name text, detail text);
insert into girl values (1, 'g', '');
create table trap (id integer, name text, detail text, open integer, price integer, duration integer);
with recursive n(i) as (select 1 union all select i + 1 from n where i < 19)
  insert into trap select i, 't', '', 1, 10, 60 from n;
insert into trap values (-1, 'powder', '', 0, 0, 0), (-2, 'hoihoi', '', 0, 0, 600);
create table oldboy (id integer, name text, detail text);
insert into oldboy values (1, 'o', '');
create table zombie (id integer, sort integer, name text, detail text);
insert into zombie values (1, 1, 'z', '');
create table bootstrap (trap_id integer, oldboy_id integer, zombie_id integer, rate integer,
                        open integer, max integer, duration integer, point integer, exp integer);
insert into bootstrap values (0, 1, 1, 10, 1, 0, 14, 13, 1), (5, 1, 1, 10, 1, 0, 14, 13, 1);
)";

// The parameter pairs an SQL change with the exact message it must produce. Plain TEST_F tests
// share the fixture and do not read the parameter.
class MasterDataCheckTest : public ::testing::TestWithParam<std::pair<const char*, const char*>> {
protected:
    // Runs before each test. The process id in the folder name keeps test processes running at the
    // same time apart, and the first remove_all clears what an earlier run with the same id left
    // behind. The search path must be set before checked() loads anything.
    void SetUp() override {
        root = fs::temp_directory_path() / ("mirel_check_" + std::to_string(getpid()));
        fs::remove_all(root);
        fs::create_directories(root / "res" / "db");
        fs::create_directories(root / "writable");
        eng::FileUtils::getInstance().setSearchPaths({(root / "res").string()});
        eng::FileUtils::getInstance().setWritablePath((root / "writable").string() + "/");
    }
    void TearDown() override { fs::remove_all(root); }

    // The check's answer on the sound tables changed by `change`.
    std::string checked(const std::string& change) {
        // One test may call this twice, and the create table statements would fail on a file that
        // already holds the tables.
        fs::remove(root / "res" / "db" / "mirel.db");
        sqlite3* db = nullptr;
        EXPECT_EQ(sqlite3_open((root / "res" / "db" / "mirel.db").c_str(), &db), SQLITE_OK);
        char* error = nullptr;
        // sqlite3_exec runs the whole string in order, so the change sees the tables already
        // filled.
        const int rc = sqlite3_exec(db, (std::string(kSoundTables) + change).c_str(), nullptr, nullptr, &error);
        // EXPECT rather than ASSERT, because GoogleTest's fatal assertions need a function
        // returning void.
        EXPECT_EQ(rc, SQLITE_OK) << (error != nullptr ? error : "");
        sqlite3_free(error);
        // Closed before the load, so DataManager opens a finished file.
        sqlite3_close(db);
        // A new manager for each call, so no rows carry over from the previous database.
        DataManager data;
        EXPECT_TRUE(data.load());
        return checkMasterData(data);
    }

    fs::path root;
};

// The second case edits level 3, the highest level in the sound tables, where a negative exp is
// accepted.
TEST_F(MasterDataCheckTest, SoundTablesPass) {
    EXPECT_EQ(checked(""), "");
    EXPECT_EQ(checked("update grow set exp = -5 where level = 3;"), "") << "the last level may have any exp";
}

// Each change breaks one rule; the answer names the table, the row and the rule.
TEST_P(MasterDataCheckTest, FaultNamesTableRowAndRule) {
    const auto& [change, expected] = GetParam();
    EXPECT_EQ(checked(change), expected);
}

// Row numbers in the messages are positions in id or level order, not ids: trap 7 is row 9 because
// -2 and -1 come before it. With level 2 deleted, level 3 becomes row 2, where level 2 was
// expected. A repeated level 2 gives 1, 2, 2, 3, so row 3 is reported. Dropping the zombie table
// still lets the load succeed, and the fault shows up at the first spawn row that refers to it.
INSTANTIATE_TEST_SUITE_P(
    Faults, MasterDataCheckTest,
    ::testing::Values(
        std::pair{"update grow set exp = null where level = 2;",
                  "table grow, row 2 (level 2): exp is NULL; a number column must not be NULL"},
        std::pair{"update grow set exp = 0 where level = 2;",
                  "table grow, row 2 (level 2): exp must be above 0 on every level but the last"},
        std::pair{"update grow set exp = -1 where level = 1;",
                  "table grow, row 1 (level 1): exp must be above 0 on every level but the last"},
        std::pair{"delete from grow where level = 2;",
                  "table grow, row 2 (level 3): levels must run 1, 2, 3... without gaps or repeats; expected "
                  "level 2"},
        std::pair{"update grow set level = 0 where level = 1;",
                  "table grow, row 1 (level 0): levels must run 1, 2, 3... without gaps or repeats; expected "
                  "level 1"},
        std::pair{"insert into grow values (2, 5, 1, 'again', 'story02');",
                  "table grow, row 3 (level 2): levels must run 1, 2, 3... without gaps or repeats; expected "
                  "level 3"},
        std::pair{"delete from grow;", "table grow: no rows; levels must start at 1"},
        std::pair{"update grow set look = 4 where level = 3;", "table grow, row 3 (level 3): look 4 is not in table girl"},
        std::pair{"delete from trap where id = 19;", "table trap: no row with id 19 (traps 1..19)"},
        std::pair{"delete from trap where id = -2;", "table trap: no row with id -2 (the special items -1 and -2)"},
        std::pair{"update trap set price = null where id = 7;",
                  "table trap, row 9 (id 7): price is NULL; a number column must not be NULL"},
        std::pair{"update bootstrap set oldboy_id = 2 where trap_id = 5;",
                  "table bootstrap, row 2 (trap_id 5, oldboy_id 2, zombie_id 1): oldboy_id is not in table oldboy"},
        std::pair{"update bootstrap set zombie_id = 9 where trap_id = 0;",
                  "table bootstrap, row 1 (trap_id 0, oldboy_id 1, zombie_id 9): zombie_id is not in table zombie"},
        std::pair{"update bootstrap set trap_id = 20 where trap_id = 5;",
                  "table bootstrap, row 2 (trap_id 20, oldboy_id 1, zombie_id 1): trap_id is neither 0 nor in table "
                  "trap"},
        std::pair{"drop table zombie;",
                  "table bootstrap, row 1 (trap_id 0, oldboy_id 1, zombie_id 1): zombie_id is not in table zombie"}));

}  // namespace
