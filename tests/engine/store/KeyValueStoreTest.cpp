#include "FailingVfs.h"
#include "StoreFixture.h"

#include "engine/base/Log.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

namespace fs = std::filesystem;
using test::FailingVfs;

// A file that cannot be opened reads as an empty string, so comparing two reads proves something
// only when one is known to be non-empty.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class KeyValueStoreTest : public StoreFixture {};

TEST_F(KeyValueStoreTest, BinaryAndStringValuesRoundTripAcrossReopen) {
    const std::vector<uint8_t> binary = {0x00, 0x01, 0x00, 0xFF, 0x00, 0x00};
    const std::string japanese = "セーブデータ";
    // The explicit length keeps both NULs; without it the string would end at the first one and
    // hold just "a".
    const std::string withNul("a\0b\0", 4);
    ASSERT_TRUE(store().setData("bin", binary));
    ASSERT_TRUE(store().setData("empty", {}));
    ASSERT_TRUE(store().setString("text", japanese));
    ASSERT_TRUE(store().setString("nul", withNul));
    ASSERT_TRUE(store().setString("key with spaces/と記号", "v"));

    // Reads see what is not flushed yet.
    EXPECT_EQ(store().getData("bin"), binary);
    ASSERT_TRUE(store().flush());
    // Drops the open connection, so the reads below have to come from the file and not from
    // memory.
    store().close();

    EXPECT_EQ(store().getData("bin"), binary);
    // An empty value is present and has no bytes, which differs from the absent key below, where
    // there is no value at all.
    EXPECT_EQ(store().getData("empty"), std::vector<uint8_t>{});
    EXPECT_EQ(store().getString("text"), japanese);
    EXPECT_EQ(store().getString("nul"), withNul);
    EXPECT_EQ(store().getString("key with spaces/と記号"), "v");
    EXPECT_FALSE(store().getData("absent").has_value());
    EXPECT_FALSE(store().getString("absent").has_value());
}

TEST_F(KeyValueStoreTest, AStoreOpenedAheadIsOpenOnceWaitedFor) {
    EXPECT_FALSE(store().isOpeningAhead()) << "nothing asked yet";
    store().openAhead();
    store().waitForOpenAhead();
    EXPECT_FALSE(store().isOpeningAhead());
    // Created on the opener, before anything was read or written.
    EXPECT_TRUE(fs::exists(dbPath()));
    ASSERT_TRUE(store().setString("k", "v"));
    ASSERT_TRUE(store().flush());
    store().close();
    EXPECT_EQ(store().getString("k"), "v");
}

TEST_F(KeyValueStoreTest, OverwriteAndRemove) {
    ASSERT_TRUE(store().setString("k", "old"));
    ASSERT_TRUE(store().setString("k", "new"));
    ASSERT_TRUE(store().setString("gone", "x"));
    ASSERT_TRUE(store().flush());
    // This removal is not flushed explicitly; the read below sees it while pending, and close()
    // has to carry it to the file.
    ASSERT_TRUE(store().remove("gone"));
    // Removing a key that does not exist counts as success.
    EXPECT_TRUE(store().remove("never-there"));
    EXPECT_FALSE(store().getString("gone").has_value());
    // close() flushes what is pending.
    store().close();
    EXPECT_EQ(store().getString("k"), "new");
    EXPECT_FALSE(store().getString("gone").has_value());
    // With nothing pending, a flush still reports success.
    EXPECT_TRUE(store().flush());
}

TEST_F(KeyValueStoreTest, FileIsAPlainSqliteDatabase) {
    ASSERT_TRUE(store().setData("mirel_svd", {1, 0, 2, 0}));
    ASSERT_TRUE(store().flush());
    store().close();

    sqlite3* db = nullptr;
    // The flags leave out SQLITE_OPEN_CREATE, so a missing file fails here instead of turning into
    // a new empty database.
    ASSERT_EQ(sqlite3_open_v2(dbPath().c_str(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    sqlite3_stmt* schema = nullptr;
    ASSERT_EQ(
        sqlite3_prepare_v2(db, "SELECT sql FROM sqlite_master WHERE type='table'", -1, &schema, nullptr),
        SQLITE_OK);
    ASSERT_EQ(sqlite3_step(schema), SQLITE_ROW);
    // SQLite keeps the statement's text as it was written, so even a change of spacing in the
    // store's schema fails this comparison.
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(schema, 0)),
                 "CREATE TABLE kv(key TEXT PRIMARY KEY, value BLOB NOT NULL)");
    // No second row: kv is the one table in the file.
    EXPECT_EQ(sqlite3_step(schema), SQLITE_DONE);
    sqlite3_finalize(schema);

    sqlite3_stmt* row = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT typeof(value), hex(value) FROM kv WHERE key='mirel_svd'", -1,
                                 &row, nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_step(row), SQLITE_ROW);
    // SQLite types each value and not just the column, so typeof is needed to show that the value
    // went in as a blob. The hex form of {1, 0, 2, 0} is 01000200, which proves that the bytes
    // after the first NUL were kept.
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(row, 0)), "blob");
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(row, 1)), "01000200");
    sqlite3_finalize(row);
    sqlite3_close(db);
}

// Each case leaves store.db in a state the store cannot use.
struct Damage {
    const char* what;
    void (*make)(const std::string& path);
};

// Writes 300 x 23 = 6900 bytes, well beyond SQLite's 100-byte header, so the header is there to be
// read but does not match.
void writeGarbage(const std::string& path) {
    std::ofstream out(path, std::ios::binary);
    for (int i = 0; i < 300; ++i) {
        out << "this is not a database ";
    }
}

// 400 rows of 500 random bytes make at least 200000 bytes over many pages. Cutting the file in
// half leaves a valid header that promises more pages than remain.
void truncateRealDatabase(const std::string& path) {
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_exec(db,
                 "CREATE TABLE kv(key TEXT PRIMARY KEY, value BLOB NOT NULL);"
                 "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<400)"
                 " INSERT INTO kv SELECT 'k'||i, randomblob(500) FROM n;",
                 nullptr, nullptr, nullptr);
    sqlite3_close(db);
    fs::resize_file(path, fs::file_size(path) / 2);
}

// A sound database whose kv table has other columns, so the schema is what makes it unusable and
// not corrupt pages.
void writeForeignSchema(const std::string& path) {
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_exec(db, "CREATE TABLE kv(id INTEGER, payload TEXT); INSERT INTO kv VALUES(1, 'keep me');",
                 nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

// GoogleTest finds this by argument type and prints the case's name in failures instead of the
// struct's raw bytes.
void PrintTo(const Damage& damage, std::ostream* out) {
    *out << damage.what;
}

class KeyValueStoreDamage : public StoreFixture, public ::testing::WithParamInterface<Damage> {};

TEST_P(KeyValueStoreDamage, MovesTheFileAsideAndStartsFresh) {
    GetParam().make(dbPath());
    // Read before the first store call, because that call opens the file and moves it aside.
    const std::string damaged = readFile(dbPath());
    ASSERT_FALSE(damaged.empty());

    // The truncated database did hold a k1, so its absence shows a fresh start and not a partial
    // rescue.
    EXPECT_FALSE(store().getString("k1").has_value());
    EXPECT_TRUE(store().damagedFileMovedAside());
    ASSERT_TRUE(store().setString("after", "ok"));
    ASSERT_TRUE(store().flush());
    store().close();

    // The damaged bytes are kept, untouched, for repair by hand.
    EXPECT_TRUE(readFile(dbPath() + ".broken-1") == damaged);
    EXPECT_EQ(store().getString("after"), "ok");
    // The flag speaks of the latest open: the read above reopened a good file, so it is false
    // again.
    EXPECT_FALSE(store().damagedFileMovedAside());
    store().close();

    // A second damaged file takes the next free number.
    GetParam().make(dbPath() + ".second");
    // The damage is built under another name and then moved over store.db. Made in place, the SQL
    // cases would find the store's own kv table there and their CREATE TABLE would fail.
    fs::rename(dbPath() + ".second", dbPath());
    // Side files of the replaced database must not stay, or SQLite could take them as belonging to
    // the new one. Removing a file that does not exist is no error.
    fs::remove(dbPath() + "-wal");
    fs::remove(dbPath() + "-shm");
    EXPECT_FALSE(store().getString("after").has_value());
    store().close();
    EXPECT_TRUE(fs::exists(dbPath() + ".broken-1"));
    EXPECT_TRUE(fs::exists(dbPath() + ".broken-2"));
}

INSTANTIATE_TEST_SUITE_P(Cases, KeyValueStoreDamage,
                         ::testing::Values(Damage{"garbage", writeGarbage},
                                           Damage{"truncated", truncateRealDatabase},
                                           Damage{"foreign_schema", writeForeignSchema}),
                         [](const ::testing::TestParamInfo<Damage>& tc) {
                             return std::string(tc.param.what);
                         });

TEST_F(KeyValueStoreTest, UnusableDirectoryFallsBackToMemory) {
    // The writable path names a file: no database can be created there.
    std::ofstream(m_dir + "blocker") << "x";
    eng::FileUtils::getInstance().setWritablePath(m_dir + "blocker");
    // Writes and reads work from memory, so only the flush result below tells a caller that
    // nothing will last.
    EXPECT_TRUE(store().setString("k", "v"));
    EXPECT_EQ(store().getString("k"), "v");
    EXPECT_FALSE(store().flush());  // nothing reached a file
    store().close();
    EXPECT_EQ(readFile(m_dir + "blocker"), "x");
}

TEST_F(KeyValueStoreTest, AFifoNamedLikeTheStoreIsNotOpened) {
    // SQLite would wait for the FIFO's writer for ever; the store runs in memory instead.
    ASSERT_EQ(::mkfifo(dbPath().c_str(), 0644), 0);
    EXPECT_TRUE(store().setString("k", "v"));
    EXPECT_EQ(store().getString("k"), "v");
    EXPECT_FALSE(store().flush());
    store().close();
    EXPECT_TRUE(std::filesystem::is_fifo(dbPath())) << "left as it is";
}

// Runs sqlite3 statements on a file as another program would.
void execOn(const std::string& path, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// Counts the error lines the store logs while it lives.
class ErrorLines {
public:
    ErrorLines() {
        m_sink = eng::Log::addSink([this](eng::LogLevel level, const std::string&) {
            if (level == eng::LogLevel::Error) ++m_count;
        });
    }
    // The sink captured this object's address, so it has to be gone before the object is.
    ~ErrorLines() { eng::Log::removeSink(m_sink); }
    [[nodiscard]] int count() const { return m_count; }

private:
    int m_sink = 0;
    int m_count = 0;
};

// A moment when the file cannot be used; `stop` ends it.
struct Obstacle {
    const char* what;
    bool readable;  // the stored value can still be read as it lies on the disk
    // The functions are plain pointers and cannot carry state, so `holder` passes an open
    // connection from `start` to `stop`.
    void (*start)(FailingVfs& vfs, const std::string& path, sqlite3** holder);
    void (*stop)(FailingVfs& vfs, const std::string& path, sqlite3** holder);
};

void PrintTo(const Obstacle& obstacle, std::ostream* out) {
    *out << obstacle.what;
}

class KeyValueStoreUnreadable : public StoreFixture, public ::testing::WithParamInterface<Obstacle> {};

// Nothing but SQLite's own verdict on the bytes moves a file aside; a file the run
// could not open as usual is never written either, so the save in it survives.
TEST_P(KeyValueStoreUnreadable, FileIsKeptUntouchedAndTheRunGoesOnInMemory) {
    ASSERT_TRUE(store().setString("mirel_svd", "old"));
    ASSERT_TRUE(store().flush());
    // Closed so that the next read has to open the file with the obstacle in place.
    store().close();

    FailingVfs vfs;
    sqlite3* holder = nullptr;
    GetParam().start(vfs, dbPath(), &holder);
    // Taken after `start`, because switching the file to WAL mode changes its header. readFile
    // goes around SQLite, so failing reads do not affect it.
    const std::string before = readFile(dbPath());
    EXPECT_EQ(store().getString("mirel_svd"),
              GetParam().readable ? std::optional<std::string>("old") : std::nullopt);
    EXPECT_FALSE(store().damagedFileMovedAside());
    ASSERT_TRUE(store().setString("mirel_svd", "new"));
    EXPECT_EQ(store().getString("mirel_svd"), "new");
    EXPECT_FALSE(store().flush());
    store().close();
    GetParam().stop(vfs, dbPath(), &holder);

    EXPECT_FALSE(fs::exists(dbPath() + ".broken-1"));
    // Compared before the read below reopens the store, so these are the bytes the in-memory run
    // left behind.
    EXPECT_TRUE(readFile(dbPath()) == before);
    // With the obstacle gone the old value returns; "new" lived in memory and ended with the
    // close.
    EXPECT_EQ(store().getString("mirel_svd"), "old");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, KeyValueStoreUnreadable,
    ::testing::Values(
        Obstacle{"reads_fail", false,
                 [](FailingVfs& vfs, const std::string&, sqlite3**) { vfs.failReads(SQLITE_IOERR_READ); },
                 [](FailingVfs& vfs, const std::string&, sqlite3**) { vfs.failReads(0); }},
        // An older store with a write-ahead log whose side file is in the way.
        Obstacle{"wal_side_file_blocked", true,
                 [](FailingVfs&, const std::string& path, sqlite3**) {
                     execOn(path, "PRAGMA journal_mode=WAL");
                     fs::create_directory(path + "-wal");
                 },
                 [](FailingVfs&, const std::string& path, sqlite3**) { fs::remove(path + "-wal"); }},
        // An older store's write-ahead log needs a shared-memory file a full disk cannot hold.
        Obstacle{"wal_store_on_a_full_disk", true,
                 [](FailingVfs& vfs, const std::string& path, sqlite3**) {
                     execOn(path, "PRAGMA journal_mode=WAL");
                     vfs.failWrites(SQLITE_FULL);
                 },
                 [](FailingVfs& vfs, const std::string&, sqlite3**) { vfs.failWrites(0); }},
        // Another program holds the file (the store waits its busy time out first).
        Obstacle{"locked_by_another_connection", false,
                 [](FailingVfs&, const std::string& path, sqlite3** holder) {
                     ASSERT_EQ(sqlite3_open(path.c_str(), holder), SQLITE_OK);
                     ASSERT_EQ(sqlite3_exec(*holder, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr),
                               SQLITE_OK);
                 },
                 [](FailingVfs&, const std::string&, sqlite3** holder) {
                     sqlite3_exec(*holder, "ROLLBACK", nullptr, nullptr, nullptr);
                     sqlite3_close(*holder);
                 }}),
    [](const ::testing::TestParamInfo<Obstacle>& tc) { return std::string(tc.param.what); });

struct Refusal {
    const char* what;
    int code;
    bool fromOpen;  // the failure is there before the store opens
};

void PrintTo(const Refusal& refusal, std::ostream* out) {
    *out << refusal.what;
}

// A browser's host persists the file system after each flush that reached the file: it must
// hear every one (or a commit is lost at the next reload), and no flush that wrote nothing or
// was refused.
TEST_F(KeyValueStoreTest, TheCommitListenerHearsEachFlushThatReachedTheFile) {
    int heard = 0;
    store().setCommitListener([&heard] { ++heard; });
    EXPECT_TRUE(store().flush());
    EXPECT_EQ(heard, 0) << "nothing written";

    ASSERT_TRUE(store().setString("a", "1"));
    ASSERT_TRUE(store().setString("b", "2"));
    ASSERT_TRUE(store().flush());
    EXPECT_EQ(heard, 1) << "one flush, one commit";
    store().close();  // the failing file system below serves the next open
    EXPECT_EQ(heard, 1) << "closing with nothing pending";

    {
        FailingVfs vfs;
        vfs.failWrites(SQLITE_FULL);
        ErrorLines errors;
        ASSERT_TRUE(store().setString("a", "3"));
        EXPECT_FALSE(store().flush());
        EXPECT_EQ(heard, 1) << "a refused flush put nothing in the file";
        vfs.failWrites(0);
        EXPECT_TRUE(store().flush());
        EXPECT_EQ(heard, 2) << "the writes that waited reach the file";
    }

    ASSERT_TRUE(store().remove("b"));
    store().close();
    EXPECT_EQ(heard, 3) << "close flushes, and that is a commit too";
    store().setCommitListener(nullptr);
}
class KeyValueStoreRefusedWrites : public StoreFixture, public ::testing::WithParamInterface<Refusal> {};

// A full disk, a failing card or a read-only file: what was stored stays readable,
// new writes wait in memory, the failure is logged once, and the first flush after
// the disk recovers stores them.
TEST_P(KeyValueStoreRefusedWrites, StayInMemoryAndReachTheFileOnceItTakesThem) {
    ASSERT_TRUE(store().setString("mirel_svd", "old"));
    ASSERT_TRUE(store().flush());
    store().close();

    FailingVfs vfs;
    if (GetParam().fromOpen) vfs.failWrites(GetParam().code);
    EXPECT_EQ(store().getString("mirel_svd"), "old");
    vfs.failWrites(GetParam().code);
    {
        ErrorLines errors;
        // Refused on the writer thread as well as here.
        for (const char* value : {"new1", "new2", "new3"}) {
            ASSERT_TRUE(store().setString("mirel_svd", value));
            store().commit();
            EXPECT_EQ(store().getString("mirel_svd"), value);
            EXPECT_FALSE(store().flush());
        }
        EXPECT_GT(vfs.refused(), 0);
        EXPECT_EQ(store().getString("mirel_svd"), "new3");
        EXPECT_EQ(errors.count(), 1);
    }
    EXPECT_FALSE(fs::exists(dbPath() + ".broken-1"));

    vfs.failWrites(0);
    ASSERT_TRUE(store().setString("other", "x"));
    EXPECT_TRUE(store().flush());
    store().close();
    EXPECT_EQ(store().getString("mirel_svd"), "new3");
    EXPECT_EQ(store().getString("other"), "x");
    EXPECT_FALSE(fs::exists(dbPath() + ".broken-1"));
}

INSTANTIATE_TEST_SUITE_P(Cases, KeyValueStoreRefusedWrites,
                         ::testing::Values(Refusal{"disk_full", SQLITE_FULL, false},
                                           Refusal{"disk_full_from_launch", SQLITE_FULL, true},
                                           Refusal{"io_error", SQLITE_IOERR_WRITE, false},
                                           Refusal{"read_only", SQLITE_READONLY, true}),
                         [](const ::testing::TestParamInfo<Refusal>& tc) {
                             return std::string(tc.param.what);
                         });

// Commits go to the file on the writer thread, one write at a time and in order: while the
// file is held by another program the newest values stay readable, commits asked meanwhile
// merge into one write, and once the file is free it ends with the newest record.
TEST_F(KeyValueStoreTest, CommitsWriteInTurnAndMergeWhileOneIsInFlight) {
    ASSERT_TRUE(store().setString("k", "v0"));
    ASSERT_TRUE(store().flush());
    store().close();
    execOn(dbPath(),
           "CREATE TABLE writes(value BLOB);"
           "CREATE TRIGGER counted AFTER INSERT ON kv WHEN new.key = 'k' "
           "BEGIN INSERT INTO writes VALUES(new.value); END");
    ASSERT_EQ(store().getString("k"), "v0");  // opened before the file is taken
    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open(dbPath().c_str(), &holder), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(holder, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);

    for (const char* value : {"v1", "v2", "v3", "v4"}) {
        ASSERT_TRUE(store().setString("k", value));
        store().commit();
        EXPECT_EQ(store().getString("k"), value);
    }
    sqlite3_exec(holder, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(holder);
    EXPECT_TRUE(store().flush());
    store().close();

    EXPECT_EQ(store().getString("k"), "v4");
    store().close();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(dbPath().c_str(), &db), SQLITE_OK);
    std::vector<std::string> written;
    sqlite3_exec(
        db, "SELECT value FROM writes ORDER BY rowid",
        [](void* out, int, char** row, char**) {
            static_cast<std::vector<std::string>*>(out)->push_back(row[0] != nullptr ? row[0] : "");
            return 0;
        },
        &written, nullptr);
    sqlite3_close(db);
    // The first commit may be taken before the others come; the rest wait and merge.
    ASSERT_FALSE(written.empty());
    EXPECT_LE(written.size(), 2u);
    EXPECT_EQ(written.back(), "v4");
}

}  // namespace
