/*
 * Checks how a set name, a range or a comma list becomes a list of id strings, and how the named
 * sets are filled from a SQLite file. The database tests build a small file in a temporary tree,
 * pass its path to the loader, and look either at the sets it returns or at the error text it
 * fills in.
 */
#include "TempTree.h"
#include "tools/rescheck/IdSets.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>
#include <vector>

namespace {

using rescheck::IdSets;
using Values = std::vector<std::string>;

// The assertions leave only this helper when they fail, not the calling test. `sqlite3_exec` runs
// all the statements in `sql` in one call.
void makeDb(const std::string& path, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    char* err = nullptr;
    ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err), SQLITE_OK) << (err ? err : "");
    sqlite3_close(db);
}

constexpr const char* kTables =
    "create table girl(look integer, name text);"
    "create table oldboy(id integer, name text);"
    "create table zombie(id integer, sort integer);"
    "create table trap(id integer, open integer);"
    "create table grow(level integer, path text);";

TEST(IdSets, DefaultsAreTheIdsTheGameIsDesignedFor) {
    const IdSets sets = IdSets::defaults();
    EXPECT_EQ(sets.values("looks")->size(), 3u);
    EXPECT_EQ(sets.values("oldboys")->back(), "13");
    EXPECT_EQ(sets.values("zombies")->size(), 36u);
    EXPECT_EQ(sets.values("traps")->front(), "1");
    EXPECT_EQ(sets.values("traps")->back(), "19");
    EXPECT_TRUE(sets.values("episodes")->empty());
}

TEST(IdSets, InlineRangesAndLists) {
    const IdSets sets = IdSets::defaults();
    EXPECT_EQ(sets.values("1-3"), (Values{"1", "2", "3"}));
    EXPECT_EQ(sets.values("5-5"), (Values{"5"}));
    EXPECT_EQ(sets.values("prologue,tutor0,prologue"), (Values{"prologue", "tutor0"}));
    // Refused are a backwards range, a range end that is no number, a list with an empty item, and
    // a lone word that names no set.
    for (const char* bad : {"3-1", "1-x", "", "a,,b", "lookz"}) EXPECT_FALSE(sets.values(bad)) << bad;
}

TEST(IdSets, NamedSetsComeFromTheMasterData) {
    TempTree tree;
    const std::string db = tree.path("mirel.db");
    // The rows are out of order and girl 2 appears twice, so the expected lists show that ids come
    // back sorted and without repeats. Zombies follow `id`, not `sort`: 3 comes before 9 although
    // its sort value is higher. Empty and NULL paths in `grow` give no episode.
    makeDb(db, std::string(kTables) +
                   "insert into girl values (2,'b'),(1,'a'),(2,'again');"
                   "insert into oldboy values (4,'x'),(1,'y');"
                   "insert into zombie values (9,1),(3,2);"
                   "insert into trap values (-2,0),(-1,0),(1,1),(20,1),(7,2);"
                   "insert into grow values (2,'story02'),(1,'story01'),(3,''),(4,NULL);");
    std::string error;
    auto sets = IdSets::fromDatabase(db, error);
    ASSERT_TRUE(sets) << error;
    EXPECT_EQ(sets->values("looks"), (Values{"1", "2"}));
    EXPECT_EQ(sets->values("oldboys"), (Values{"1", "4"}));
    EXPECT_EQ(sets->values("zombies"), (Values{"3", "9"}));
    EXPECT_EQ(sets->values("traps"),
              (Values{"1", "7"}));  // items below 1 and ids past 19 have no trap picture
    EXPECT_EQ(sets->values("episodes"), (Values{"story01", "story02"}));
}

TEST(IdSets, ADatabaseWithoutATableIsRefused) {
    TempTree tree;
    const std::string db = tree.path("partial.db");
    makeDb(db, "create table girl(look integer);");
    std::string error;
    EXPECT_FALSE(IdSets::fromDatabase(db, error));
    // `girl` exists, so the error has to name a table that is absent.
    EXPECT_NE(error.find("oldboy"), std::string::npos) << error;
}

}  // namespace
