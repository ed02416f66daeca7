#include "engine/store/sqlite/SqliteStore.h"

#include "engine/base/Log.h"

#include <sqlite3.h>

#include <sys/stat.h>

#include <cstdio>
#include <cstring>

namespace eng {
namespace {

bool fileExists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0;
}

// The file is in use by someone else: not damage, so it must not be moved aside.
bool isBusy(int rc) {
    const int primary = rc & 0xFF;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

// Renames the database and its journals to <path>.broken-<n> (n from 1, first
// free), keeping them together so the sqlite3 tool can still open the copy.
bool moveAside(const std::string& path) {
    std::string target;
    for (int n = 1;; ++n) {
        target = path + ".broken-" + std::to_string(n);
        if (!fileExists(target)) {
            break;
        }
    }
    if (std::rename(path.c_str(), target.c_str()) != 0) {
        logError("store: cannot move damaged %s aside: %s", path.c_str(), std::strerror(errno));
        return false;
    }
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        const std::string from = path + suffix;
        if (fileExists(from) && std::rename(from.c_str(), (target + suffix).c_str()) != 0) {
            logError("store: cannot move %s aside: %s", from.c_str(), std::strerror(errno));
        }
    }
    logWarning("store: damaged %s moved aside as %s; starting a fresh store", path.c_str(), target.c_str());
    return true;
}

}  // namespace

struct SqliteStore::Impl {
    sqlite3* db = nullptr;
    sqlite3_stmt* select = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* erase = nullptr;
    bool inTransaction = false;
    bool persistent = false;
    std::string path;

    ~Impl() {
        sqlite3_finalize(select);
        sqlite3_finalize(upsert);
        sqlite3_finalize(erase);
        sqlite3_close_v2(db);
    }

    [[nodiscard]] const char* error() const { return db ? sqlite3_errmsg(db) : "out of memory"; }

    // Keeps our idea of the transaction in line with SQLite's after a failure:
    // some errors (a full disk) roll the whole transaction back by themselves.
    void syncTransactionState() {
        const bool open = sqlite3_get_autocommit(db) == 0;
        if (inTransaction && !open) {
            logError("store %s: unflushed writes were rolled back", path.c_str());
        }
        inTransaction = open;
    }

    bool exec(const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

    // Runs a pragma that answers one text row; the answer, or none on failure.
    std::optional<std::string> pragma(const char* sql, int& rc) {
        sqlite3_stmt* statement = nullptr;
        rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
        if (rc != SQLITE_OK) {
            return std::nullopt;
        }
        std::optional<std::string> answer;
        rc = sqlite3_step(statement);
        if (rc == SQLITE_ROW) {
            const unsigned char* text = sqlite3_column_text(statement, 0);
            answer = text ? reinterpret_cast<const char*>(text) : "";
            rc = SQLITE_OK;
        } else if (rc == SQLITE_DONE) {
            answer = "";
            rc = SQLITE_OK;
        }
        sqlite3_finalize(statement);
        return answer;
    }
};

// Opens and checks one database file. On failure `rc` holds the SQLite code and
// `damaged` tells whether the file itself is at fault.
std::unique_ptr<SqliteStore::Impl> SqliteStore::tryOpen(const std::string& path, bool persistent, int& rc,
                                                        bool& damaged) {
    auto impl = std::make_unique<SqliteStore::Impl>();
    impl->path = path;
    impl->persistent = persistent;
    damaged = false;
    rc = sqlite3_open_v2(path.c_str(), &impl->db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        logError("store: cannot open %s: %s", path.c_str(), impl->error());
        return nullptr;
    }
    sqlite3_extended_result_codes(impl->db, 1);
    sqlite3_busy_timeout(impl->db, 3000);

    // Only reads until the file has proved to be ours, so a file moved aside stays as it was.
    const std::optional<std::string> check = impl->pragma("PRAGMA quick_check", rc);
    if (!check) {
        logError("store: cannot read %s: %s", path.c_str(), impl->error());
        damaged = !isBusy(rc);
        return nullptr;
    }
    if (*check != "ok") {
        logError("store: %s fails its integrity check: %s", path.c_str(), check->c_str());
        damaged = true;
        return nullptr;
    }
    const bool ready =
        impl->exec("CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY, value BLOB NOT NULL)") &&
        sqlite3_prepare_v2(impl->db, "SELECT value FROM kv WHERE key=?1", -1, &impl->select, nullptr) ==
            SQLITE_OK &&
        sqlite3_prepare_v2(impl->db, "INSERT OR REPLACE INTO kv(key, value) VALUES(?1, ?2)", -1,
                           &impl->upsert, nullptr) == SQLITE_OK &&
        sqlite3_prepare_v2(impl->db, "DELETE FROM kv WHERE key=?1", -1, &impl->erase, nullptr) == SQLITE_OK;
    if (!ready) {
        rc = sqlite3_extended_errcode(impl->db);
        logError("store: %s does not hold a usable kv table: %s", path.c_str(), impl->error());
        damaged = !isBusy(rc);
        return nullptr;
    }
    std::optional<std::string> mode = impl->pragma("PRAGMA journal_mode=WAL", rc);
    if (mode && *mode != "wal" && persistent) {
        // A rollback journal with full syncs is just as safe, only slower.
        logWarning("store %s: WAL journal unavailable (%s), using a rollback journal", path.c_str(),
                   mode->c_str());
        mode = impl->pragma("PRAGMA journal_mode=DELETE", rc);
    }
    if (!mode || !impl->pragma("PRAGMA synchronous=FULL", rc)) {
        logError("store: cannot set up the journal of %s: %s", path.c_str(), impl->error());
        damaged = !isBusy(rc);
        return nullptr;
    }
    return impl;
}

std::unique_ptr<SqliteStore> SqliteStore::open(const std::string& path) {
    int rc = SQLITE_OK;
    bool damaged = false;
    std::unique_ptr<Impl> impl = tryOpen(path, true, rc, damaged);
    if (!impl && damaged && fileExists(path) && moveAside(path)) {
        impl = tryOpen(path, true, rc, damaged);
    }
    if (!impl) {
        logError("store: %s unusable; keeping this session's data in memory only", path.c_str());
        impl = tryOpen(":memory:", false, rc, damaged);
    }
    if (!impl) {
        return nullptr;
    }
    return std::unique_ptr<SqliteStore>(new SqliteStore(std::move(impl)));
}

SqliteStore::SqliteStore(std::unique_ptr<Impl> impl) : m_impl(std::move(impl)) {}

SqliteStore::~SqliteStore() = default;

bool SqliteStore::beginIfNeeded() {
    if (m_impl->inTransaction) {
        return true;
    }
    if (!m_impl->exec("BEGIN IMMEDIATE")) {
        logError("store %s: cannot begin a transaction: %s", m_impl->path.c_str(), m_impl->error());
        return false;
    }
    m_impl->inTransaction = true;
    return true;
}

bool SqliteStore::put(const std::string& key, const void* data, size_t size) {
    if (!beginIfNeeded()) {
        return false;
    }
    sqlite3_stmt* statement = m_impl->upsert;
    sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    // A zero-length blob pointer binds NULL, which the table refuses.
    if (size == 0) {
        sqlite3_bind_zeroblob(statement, 2, 0);
    } else {
        sqlite3_bind_blob64(statement, 2, data, size, SQLITE_TRANSIENT);
    }
    const int rc = sqlite3_step(statement);
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    if (rc != SQLITE_DONE) {
        logError("store %s: cannot write \"%s\": %s", m_impl->path.c_str(), key.c_str(), m_impl->error());
        m_impl->syncTransactionState();
        return false;
    }
    return true;
}

std::optional<std::vector<uint8_t>> SqliteStore::get(const std::string& key) {
    sqlite3_stmt* statement = m_impl->select;
    sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    std::optional<std::vector<uint8_t>> value;
    const int rc = sqlite3_step(statement);
    if (rc == SQLITE_ROW) {
        const auto* bytes = static_cast<const uint8_t*>(sqlite3_column_blob(statement, 0));
        const int size = sqlite3_column_bytes(statement, 0);
        value.emplace(bytes, bytes + (bytes ? size : 0));
    } else if (rc != SQLITE_DONE) {
        logError("store %s: cannot read \"%s\": %s", m_impl->path.c_str(), key.c_str(), m_impl->error());
    }
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return value;
}

bool SqliteStore::remove(const std::string& key) {
    if (!beginIfNeeded()) {
        return false;
    }
    sqlite3_stmt* statement = m_impl->erase;
    sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    const int rc = sqlite3_step(statement);
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    if (rc != SQLITE_DONE) {
        logError("store %s: cannot remove \"%s\": %s", m_impl->path.c_str(), key.c_str(), m_impl->error());
        m_impl->syncTransactionState();
        return false;
    }
    return true;
}

bool SqliteStore::commit() {
    if (!m_impl->inTransaction) {
        return true;
    }
    if (!m_impl->exec("COMMIT")) {
        logError("store %s: flush failed: %s", m_impl->path.c_str(), m_impl->error());
        m_impl->syncTransactionState();
        return false;
    }
    m_impl->inTransaction = false;
    return true;
}

void SqliteStore::close(bool quiet) {
    if (m_impl->inTransaction && !m_impl->exec("COMMIT") && !quiet) {
        logError("store %s: flush at close failed: %s", m_impl->path.c_str(), m_impl->error());
    }
    m_impl->inTransaction = false;
}

}  // namespace eng
