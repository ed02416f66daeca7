/*
 * Tests the master data from SQLite file to lookup, and the check that judges its content. The
 * fixture gives each test its own resource root and writable directory; a test writes a database
 * there, and load() copies it to the writable directory and fills the record lists that the fetch
 * methods search. Other tests feed the row callbacks directly, without a database. The last group
 * starts from tables that pass the check, applies one SQL change, loads the result and compares
 * the single message returned.
 */
#include "data/DataManager.h"
#include "data/MasterDataCheck.h"

#include "engine/fs/FileUtils.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

// A resource root holding db/mirel.db built from the given SQL, and a writable directory.
class DataManagerTest : public ::testing::Test {
protected:
    // The process id and test name keep tests that run in parallel out of each other's
    // directories, and the removal clears anything a crashed run with the same id left behind.
    // Names of parameterised tests contain a slash, which create_directories copes with because it
    // makes the parents too. The search path and writable path are process-wide, so they are set
    // again for each test.
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        root = fs::temp_directory_path() / ("mirel_data_" + std::to_string(getpid()) + "_" + info->name());
        fs::remove_all(root);
        fs::create_directories(root / "res" / "db");
        fs::create_directories(root / "writable");
        eng::FileUtils::getInstance().setSearchPaths({(root / "res").string()});
        eng::FileUtils::getInstance().setWritablePath((root / "writable").string() + "/");
    }

    void TearDown() override { fs::remove_all(root); }

    [[nodiscard]] fs::path resourceDb() const { return root / "res" / "db" / "mirel.db"; }

    // The error text is copied before sqlite3_free releases it, and the database is closed before
    // the result is asserted, so a failing statement leaks neither. sqlite3_free accepts null,
    // which is what a successful run leaves. A failed ASSERT returns from this helper only; the
    // calling test carries on.
    void makeDb(const std::string& sql) const {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(resourceDb().c_str(), &db), SQLITE_OK);
        char* error = nullptr;
        const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
        const std::string message = error != nullptr ? error : "";
        sqlite3_free(error);
        sqlite3_close(db);
        ASSERT_EQ(rc, SQLITE_OK) << message;
    }

    fs::path root;
};

// The tests insert rows by position, so changing the column order here silently shifts their
// values. No column is declared unique or not null, which lets tests store duplicate keys and
// NULLs.
const char* const kTables = R"(
create table grow (level integer, exp integer, look integer, title text, path text);
create table girl (look integer, name text, detail text);
create table trap (id integer, name text, detail text, open integer, price integer, duration integer);
create table oldboy (id integer, name text, detail text);
create table zombie (id integer, sort integer, name text, detail text);
create table bootstrap (trap_id integer, oldboy_id integer, zombie_id integer, rate integer,
                        open integer, max integer, duration integer, point integer, exp integer);
)";

// Collects one field of each record in list order, so a test can compare contents and sorting in a
// single check. The field is chosen by a pointer to member, such as &DTrap::id.
template <typename T, typename Key>
std::vector<int> keys(const DataManager::List<T>& list, Key T::*key) {
    std::vector<int> out;
    for (const auto& record : list) {
        out.push_back(record.get()->*key);
    }
    return out;
}

// The rows are inserted out of order on purpose: if they were stored sorted, a query without an
// ORDER BY could pass by luck.
TEST_F(DataManagerTest, LoadReadsEveryTableInItsQueryOrder) {
    makeDb(std::string(kTables) + R"(
insert into grow values (2, 20, 1, 'two', 'story02'), (1, 10, 1, 'one', 'story01'), (3, 0, 2, 'end', 'ending');
insert into girl values (2, 'b', 'bb'), (1, 'a', 'aa');
insert into trap values (5, 'e', '', 2, 50, 60), (3, 'c', '', 1, 30, 60), (-1, 'p', '', 1, 0, 0), (4, 'd', '', 2, 40, 60);
insert into oldboy values (2, 'o2', ''), (1, 'o1', '');
insert into zombie values (1, 30, 'z1', ''), (2, 10, 'z2', ''), (3, 10, 'z3', '');
insert into bootstrap values (1, 2, 3, 1, 1, 0, 5, 1, 1), (0, 2, 1, 1, 1, 0, 5, 1, 1),
                             (0, 1, 9, 1, 1, 0, 5, 1, 1), (0, 1, 2, 1, 1, 0, 5, 1, 1);
)");
    DataManager data;
    ASSERT_TRUE(data.load());

    EXPECT_EQ(keys(data.getGrowList(), &DGrow::level), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(keys(data.getMirelList(), &DMirel::look), (std::vector<int>{1, 2}));
    EXPECT_EQ(keys(data.getTrapList(), &DTrap::id), (std::vector<int>{-1, 3, 4, 5}));
    EXPECT_EQ(keys(data.getOldboyList(), &DOldboy::id), (std::vector<int>{1, 2}));
    // Zombies follow their sort value, not their id: ids 2 and 3 share sort 10 and precede id 1
    // with sort 30.
    EXPECT_EQ(keys(data.getZombieList(), &DZombie::id), (std::vector<int>{2, 3, 1}));
    std::vector<std::vector<int>> spawn;
    for (const auto& row : data.getBootstrapList()) {
        spawn.push_back({row->trap_id, row->oldboy_id, row->zombie_id});
    }
    // Spawn rows are ordered by trap, then old man, then zombie. Zombie 9 of old man 1 therefore
    // comes before zombie 1 of old man 2.
    EXPECT_EQ(spawn, (std::vector<std::vector<int>>{{0, 1, 2}, {0, 1, 9}, {0, 2, 1}, {1, 2, 3}}));
    // A second launch in the same process reads the tables anew, not a second copy of them.
    ASSERT_TRUE(data.load());
    EXPECT_EQ(keys(data.getTrapList(), &DTrap::id), (std::vector<int>{-1, 3, 4, 5}));
    EXPECT_EQ(data.getBootstrapList().size(), 4u);

    const DGrow* grow = data.fetchGrow(2);
    ASSERT_NE(grow, nullptr);
    EXPECT_EQ(grow->exp, 20);
    EXPECT_EQ(grow->title, "two");
    EXPECT_EQ(grow->path, "story02");
    const DGrow* last = data.fetchGrow(3);
    ASSERT_NE(last, nullptr);
    EXPECT_LE(last->exp, 0) << "exp 0 marks the last level";
    ASSERT_NE(data.fetchTrap(5), nullptr);
    EXPECT_EQ(data.fetchTrap(5)->price, 50);
    ASSERT_NE(data.fetchMirel(2), nullptr);
    EXPECT_EQ(data.fetchMirel(2)->detail, "bb");
    ASSERT_NE(data.fetchZombie(3), nullptr);
    EXPECT_EQ(data.fetchZombie(3)->name, "z3");
    ASSERT_NE(data.fetchOldboy(1), nullptr);
    EXPECT_EQ(data.fetchOldboy(1)->name, "o1");

    // The copy lives in the writable directory and is a byte-for-byte copy.
    const fs::path copy = root / "writable" / "mirel.db";
    ASSERT_TRUE(fs::exists(copy));
    EXPECT_EQ(fs::file_size(copy), fs::file_size(resourceDb()));
}

// Covers both an empty table and a filled one without the key. The two forms of fetchBootstrap
// miss differently: three keys name one row and answer null, while a trap and a level select a set
// and answer an empty one.
TEST_F(DataManagerTest, UnknownKeysAnswerNone) {
    makeDb(std::string(kTables) + "insert into trap values (1, 'a', '', 1, 10, 60);");
    DataManager data;
    ASSERT_TRUE(data.load());
    EXPECT_EQ(data.fetchGrow(1), nullptr);
    EXPECT_EQ(data.fetchMirel(1), nullptr);
    EXPECT_EQ(data.fetchTrap(0), nullptr);
    EXPECT_EQ(data.fetchTrap(ITEM_POWDER), nullptr);
    EXPECT_EQ(data.fetchOldboy(1), nullptr);
    EXPECT_EQ(data.fetchZombie(1), nullptr);
    EXPECT_EQ(data.fetchBootstrap(0, 1, 1), nullptr);
    EXPECT_TRUE(data.fetchBootstrap(0, 99).empty());
}

// The table lacks the duration column altogether, so no value arrives for it and the record keeps
// its default of 3600 seconds. The other tables do not exist, yet load() still succeeds.
TEST_F(DataManagerTest, TrapTableWithoutDurationGivesAnHour) {
    makeDb(R"(
create table trap (id integer, name text, detail text, open integer, price integer);
insert into trap values (1, 'a', '', 1, 10), (2, 'b', '', 1, 20), (-2, 'h', '', 0, 0);
)");
    DataManager data;
    ASSERT_TRUE(data.load()) << "missing tables leave their lists empty";
    ASSERT_EQ(data.getTrapList().size(), 3U);
    for (const auto& trap : data.getTrapList()) {
        EXPECT_EQ(trap->duration, 3600) << "trap " << trap->id;
    }
    EXPECT_EQ(data.fetchTrap(2)->price, 20);
    EXPECT_TRUE(data.getGrowList().empty());
    EXPECT_TRUE(data.getBootstrapList().empty());
}

TEST_F(DataManagerTest, DuplicateSpawnKeysAnswerTheFirstStored) {
    makeDb(std::string(kTables) + R"(
insert into bootstrap values (2, 3, 6, 1, 1, 0, 600, 111, 1);
insert into bootstrap values (2, 3, 6, 5, 1, 0, 60, 222, 2);
insert into bootstrap values (2, 3, 5, 1, 1, 0, 60, 333, 3);
)");
    DataManager data;
    ASSERT_TRUE(data.load());
    const auto& list = data.getBootstrapList();
    ASSERT_EQ(list.size(), 3U) << "both duplicates are kept";
    // The expected row is found by scanning the list rather than by its point value. Rows with
    // equal sort keys have no guaranteed order in SQL, so either 111 or 222 may come first; what
    // must hold is that the lookup agrees with the list.
    const DBootstrap* firstStored = nullptr;
    for (const auto& row : list) {
        if (row->zombie_id == 6) {
            firstStored = row.get();
            break;
        }
    }
    ASSERT_NE(firstStored, nullptr);
    EXPECT_EQ(data.fetchBootstrap(2, 3, 6), firstStored);
    EXPECT_EQ(data.fetchBootstrap(2, 3, 5)->point, 333);
    EXPECT_EQ(data.fetchBootstrap(3, 3, 6), nullptr) << "all three keys must match";
}

TEST_F(DataManagerTest, SpawnRowsOfATrapUpToALevel) {
    makeDb(std::string(kTables) + R"(
insert into bootstrap values (2, 1, 1, 1, 1, 0, 0, 0, 0), (2, 2, 2, 1, 3, 0, 0, 0, 0),
                             (2, 3, 3, 1, 5, 0, 0, 0, 0), (0, 1, 1, 1, 0, 0, 0, 0, 0),
                             (1, 1, 1, 1, 1, 0, 0, 0, 0);
)");
    DataManager data;
    ASSERT_TRUE(data.load());
    struct Case {
        int trap;
        int level;
        std::vector<int> oldboys;
    };
    // A row whose open equals the level is included.
    const Case cases[] = {
        {2, 0, {}},        {2, 1, {1}},        {2, 2, {1}}, {2, 3, {1, 2}}, {2, 4, {1, 2}},
        {2, 5, {1, 2, 3}}, {2, 99, {1, 2, 3}}, {0, 0, {1}}, {1, 0, {}},     {3, 99, {}},
    };
    for (const Case& c : cases) {
        std::vector<int> got;
        for (const DBootstrap* row : data.fetchBootstrap(c.trap, c.level)) {
            EXPECT_EQ(row->trap_id, c.trap);
            got.push_back(row->oldboy_id);
        }
        EXPECT_EQ(got, c.oldboys) << "trap " << c.trap << " level " << c.level;
    }
    // The answer refers to the manager's own rows.
    const auto rows = data.fetchBootstrap(2, 1);
    ASSERT_EQ(rows.size(), 1U);
    // Comparing addresses, not fields, shows that both lookups lead to the same stored record.
    EXPECT_EQ(rows.front(), data.fetchBootstrap(2, 1, 1));
}

// The fixture creates the directories but no database, so there is nothing to copy. An empty path
// is how setupDBFilePath reports failure, and load() turns the same failure into false.
TEST_F(DataManagerTest, MissingResourceFailsAndKeepsTheLists) {
    DataManager data;
    EXPECT_EQ(data.setupDBFilePath("db/mirel.db", "mirel.db"), "");
    EXPECT_FALSE(data.load());
    EXPECT_TRUE(data.getTrapList().empty());
    EXPECT_EQ(data.fetchTrap(1), nullptr);
}

// A first successful load fills the trap list so that the failing second one has something to
// lose. Lists may therefore be cleared only after the copy has succeeded; clearing them first
// would leave the game without data.
TEST_F(DataManagerTest, UnwritableCopyFailsAndKeepsTheLists) {
    makeDb(std::string(kTables) + "insert into trap values (1, 'a', '', 1, 10, 60);");
    DataManager data;
    ASSERT_TRUE(data.load());
    ASSERT_EQ(data.getTrapList().size(), 1U);

    // A writable "directory" that is a plain file cannot take the copy.
    const fs::path blocker = root / "blocker";
    // The temporary stream is destroyed at the end of the statement, which closes the file, so the
    // blocker is on disk before the path below runs through it.
    std::ofstream(blocker) << "x";
    eng::FileUtils::getInstance().setWritablePath(blocker.string() + "/");
    EXPECT_EQ(data.setupDBFilePath("db/mirel.db", "mirel.db"), "");
    EXPECT_FALSE(data.load());
    EXPECT_EQ(data.getTrapList().size(), 1U);
}

TEST_F(DataManagerTest, CopyReplacesAnEarlierCopy) {
    makeDb(std::string(kTables) + "insert into girl values (1, 'a', 'b');");
    const fs::path copy = root / "writable" / "mirel.db";
    // The old file is far longer than the small test database. A copy that wrote over it without
    // truncating would leave trailing bytes, and the size comparison would catch that.
    std::ofstream(copy, std::ios::binary) << std::string(100000, 'x');

    DataManager data;
    EXPECT_EQ(data.setupDBFilePath("db/mirel.db", "mirel.db"), copy.string());
    EXPECT_EQ(fs::file_size(copy), fs::file_size(resourceDb()));
    ASSERT_TRUE(data.load());
    EXPECT_NE(data.fetchMirel(1), nullptr);
}

// SQLite does not read a file's header when opening it, so opening this one succeeds and the error
// first appears when a statement runs. That is why load() answers true here and the lists stay
// empty.
TEST_F(DataManagerTest, DamagedDatabaseLoadsAsEmptyTables) {
    std::ofstream(resourceDb(), std::ios::binary) << std::string(4096, '\x7f') << "not a database";
    DataManager data;
    EXPECT_TRUE(data.load()) << "statement results are not checked";
    EXPECT_TRUE(data.getGrowList().empty());
    EXPECT_TRUE(data.getTrapList().empty());
    EXPECT_TRUE(data.getBootstrapList().empty());
}

// The columns stand in a different order from the other tests and include extra ones, so reading
// by position would put values in the wrong fields. SQLite passes NULL to a callback as a null
// pointer, which must become 0 or an empty text. For duration that 0 replaces the default of 3600,
// because the column is present.
TEST_F(DataManagerTest, NullsReadAsZeroOrEmptyAndOtherColumnsAreIgnored) {
    makeDb(R"(
create table trap (note text, id integer, name text, detail text, open integer, price integer, duration integer);
insert into trap values ('x', 1, null, null, null, 10, null);
create table zombie (sort integer, id integer, name text, extra integer, detail text);
insert into zombie values (1, 7, 'z', 99, null);
)");
    DataManager data;
    ASSERT_TRUE(data.load());
    const DTrap* trap = data.fetchTrap(1);
    ASSERT_NE(trap, nullptr);
    EXPECT_EQ(trap->duration, 0) << "a NULL duration is 0, not the default of a missing column";
    EXPECT_EQ(trap->open, 0);
    EXPECT_EQ(trap->price, 10);
    EXPECT_EQ(trap->name, "");
    const DZombie* zombie = data.fetchZombie(7);
    ASSERT_NE(zombie, nullptr);
    EXPECT_EQ(zombie->name, "z");
    EXPECT_EQ(zombie->detail, "");
}

// The callbacks on their own, with values as SQLite hands them over (texts or null).
TEST(DataManagerCallbackTest, IntegersConvertLikeAtoi) {
    struct Case {
        const char* text;
        int value;
    };
    const Case cases[] = {
        {"12", 12},
        {"-7", -7},
        {"+5", 5},
        {"  42", 42},
        {"42abc", 42},
        {"3.9", 3},
        {"abc", 0},
        {"", 0},
        {"- 4", 0},
        {nullptr, 0},
        {"2147483647", INT_MAX},
        {"-2147483648", INT_MIN},
        {"99999999999999999999", INT_MAX},
        {"-99999999999999999999", INT_MIN},
    };
    for (const Case& c : cases) {
        DataManager data;
        const char* names[] = {"price", "id"};
        char* values[] = {const_cast<char*>(c.text), const_cast<char*>("1")};
        // The id column is fixed at 1 so that the record can be fetched afterwards. The return
        // value matters as well: sqlite3_exec aborts the query when a callback returns anything
        // but 0, which would cut the table short.
        EXPECT_EQ(DataManager::trap_callback(&data, 2, values, const_cast<char**>(names)), 0);
        ASSERT_NE(data.fetchTrap(1), nullptr);
        EXPECT_EQ(data.fetchTrap(1)->price, c.value) << (c.text != nullptr ? c.text : "NULL");
    }
}

// Going from the last column to the first, zombie_id becomes 6, point becomes 20, "Point" is
// skipped because of its capital, trap_id becomes 4, and the first column sets point to 10. No
// oldboy_id is supplied, so it stays 0 and the lookup below uses 0 for it.
TEST(DataManagerCallbackTest, ColumnsAreMatchedByNameFromLastToFirst) {
    DataManager data;
    // With a repeated name the first column is applied last, so it wins.
    const char* names[] = {"point", "trap_id", "Point", "point", "zombie_id"};
    char* values[] = {const_cast<char*>("10"), const_cast<char*>("4"), const_cast<char*>("30"),
                      const_cast<char*>("20"), const_cast<char*>("6")};
    EXPECT_EQ(DataManager::bootstrap_callback(&data, 5, values, const_cast<char**>(names)), 0);
    const DBootstrap* row = data.fetchBootstrap(4, 0, 6);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->point, 10);
    EXPECT_EQ(row->exp, 0) << "names match exactly";
    EXPECT_EQ(row->rate, 0);
}

// A row without a single known column still yields a record, and the stray 5 must not end up in a
// field. Apart from the trap duration of 3600, the fields checked here start at 0.
TEST(DataManagerCallbackTest, EveryCallbackAppendsOneRecordWithDefaults) {
    DataManager data;
    const char* names[] = {"unrelated"};
    char* values[] = {const_cast<char*>("5")};
    char** n = const_cast<char**>(names);
    EXPECT_EQ(DataManager::grow_callback(&data, 1, values, n), 0);
    EXPECT_EQ(DataManager::girl_callback(&data, 1, values, n), 0);
    EXPECT_EQ(DataManager::trap_callback(&data, 1, values, n), 0);
    EXPECT_EQ(DataManager::oldboy_callback(&data, 1, values, n), 0);
    EXPECT_EQ(DataManager::zombie_callback(&data, 1, values, n), 0);
    EXPECT_EQ(DataManager::bootstrap_callback(&data, 1, values, n), 0);
    ASSERT_EQ(data.getGrowList().size(), 1U);
    ASSERT_EQ(data.getMirelList().size(), 1U);
    ASSERT_EQ(data.getTrapList().size(), 1U);
    ASSERT_EQ(data.getOldboyList().size(), 1U);
    ASSERT_EQ(data.getZombieList().size(), 1U);
    ASSERT_EQ(data.getBootstrapList().size(), 1U);
    EXPECT_EQ(data.getTrapList()[0]->duration, 3600);
    EXPECT_EQ(data.getTrapList()[0]->id, 0);
    EXPECT_EQ(data.getGrowList()[0]->level, 0);
}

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

// The check, on tables made from the sound ones by one change.
class MasterDataCheckTest : public DataManagerTest,
                            public ::testing::WithParamInterface<std::pair<const char*, const char*>> {
protected:
    // The old database is removed first because a test may call this twice, and creating the
    // tables again in an existing file would fail. The change runs after the sound rows are in
    // place, within the same script. Loading is checked with EXPECT because ASSERT needs a
    // function that returns void.
    std::string checked(const std::string& change) {
        fs::remove(resourceDb());
        makeDb(std::string(kSoundTables) + change);
        DataManager data;
        EXPECT_TRUE(data.load());
        return checkMasterData(data);
    }
};

TEST_F(MasterDataCheckTest, SoundTablesPass) {
    EXPECT_EQ(checked(""), "");
    // Only the highest level is exempt from the rule that exp must be above 0, so -5 passes on
    // level 3 but would fail on level 1 or 2.
    EXPECT_EQ(checked("update grow set exp = -5 where level = 3;"), "") << "the last level may have any exp";
}

// Each change breaks one rule; the answer names the table, the row and the rule.
TEST_P(MasterDataCheckTest, FaultNamesTableRowAndRule) {
    const auto& [change, expected] = GetParam();
    EXPECT_EQ(checked(change), expected);
}

// Row numbers count from 1 in loaded order, not insertion order. Trap 7 is row 9 because ids -2
// and -1 come first, and a second level 2 is row 3, where level 3 was expected. A NULL exp is
// reported as NULL, although it loads as 0 and would break the above-0 rule too. Dropping table
// zombie leaves both spawn rows without their zombie, yet only row 1 is named, so the answer is
// the first fault found. The texts are compared whole, so rewording a message means changing it
// here.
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
        std::pair{"update grow set look = 4 where level = 3;",
                  "table grow, row 3 (level 3): look 4 is not in table girl"},
        std::pair{"delete from trap where id = 19;", "table trap: no row with id 19 (traps 1..19)"},
        std::pair{"delete from trap where id = -2;",
                  "table trap: no row with id -2 (the special items -1 and -2)"},
        std::pair{"update trap set price = null where id = 7;",
                  "table trap, row 9 (id 7): price is NULL; a number column must not be NULL"},
        std::pair{
            "update bootstrap set oldboy_id = 2 where trap_id = 5;",
            "table bootstrap, row 2 (trap_id 5, oldboy_id 2, zombie_id 1): oldboy_id is not in table oldboy"},
        std::pair{
            "update bootstrap set zombie_id = 9 where trap_id = 0;",
            "table bootstrap, row 1 (trap_id 0, oldboy_id 1, zombie_id 9): zombie_id is not in table zombie"},
        std::pair{"update bootstrap set trap_id = 20 where trap_id = 5;",
                  "table bootstrap, row 2 (trap_id 20, oldboy_id 1, zombie_id 1): trap_id is neither 0 nor "
                  "in table "
                  "trap"},
        std::pair{"drop table zombie;",
                  "table bootstrap, row 1 (trap_id 0, oldboy_id 1, zombie_id 1): zombie_id is not in table "
                  "zombie"}));

}  // namespace
