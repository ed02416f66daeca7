#include "engine/store/sqlite/SqliteStore.h"

#include "engine/base/Log.h"
#include "engine/fs/RegularFile.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace eng {
namespace {

bool fileExists(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

// What SQLite says about the file's own bytes. Everything else (I/O errors, a full
// disk, read-only files, locks, side files it cannot open) is about the moment, and
// the file is kept where it is.
bool isBusy(int rc) {
    const int primary = rc & 0xFF;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

bool isDamage(int rc) {
    const int primary = rc & 0xFF;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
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

enum class Attempt { Ok, Damaged, Failed };

}  // namespace

struct SqliteStore::Impl {
    sqlite3* db = nullptr;
    sqlite3_stmt* select = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* erase = nullptr;
    std::string path;
    std::string lastError;

    ~Impl() {
        sqlite3_finalize(select);
        sqlite3_finalize(upsert);
        sqlite3_finalize(erase);
        sqlite3_close_v2(db);
    }

    [[nodiscard]] const char* error() const { return db ? sqlite3_errmsg(db) : "out of memory"; }
    [[nodiscard]] int code() const { return db ? sqlite3_extended_errcode(db) : SQLITE_NOMEM; }

    bool exec(const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

    bool prepare(const char* sql, sqlite3_stmt** statement) {
        return sqlite3_prepare_v2(db, sql, -1, statement, nullptr) == SQLITE_OK;
    }

    // Runs a pragma that answers one text row; the answer, or none on failure.
    std::optional<std::string> pragma(const char* sql) {
        sqlite3_stmt* statement = nullptr;
        if (!prepare(sql, &statement)) {
            return std::nullopt;
        }
        std::optional<std::string> answer;
        const int rc = sqlite3_step(statement);
        if (rc == SQLITE_ROW) {
            const unsigned char* text = sqlite3_column_text(statement, 0);
            answer = text ? reinterpret_cast<const char*>(text) : "";
        } else if (rc == SQLITE_DONE) {
            answer = "";
        }
        sqlite3_finalize(statement);
        return answer;
    }

    // Classifies a failed step: damage only when SQLite blames the file's bytes.
    Attempt fail(const char* what) {
        const int rc = code();
        logError("store: %s %s: %s (%d)", what, path.c_str(), error(), rc);
        return isDamage(rc) ? Attempt::Damaged : Attempt::Failed;
    }

    Attempt setUp();
    Attempt setUpSnapshot();
    bool apply(const Changes& changes);
};

Attempt SqliteStore::Impl::setUp() {
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
        return fail("cannot open");
    }
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, 3000);

    // Only reads until the file has proved to be ours, so a file moved aside stays as it was.
    const std::optional<std::string> check = pragma("PRAGMA quick_check");
    if (!check) {
        return fail("cannot read");
    }
    if (*check != "ok") {
        logError("store: %s fails its integrity check: %s", path.c_str(), check->c_str());
        return Attempt::Damaged;
    }
    if (!exec("CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY, value BLOB NOT NULL)")) {
        return fail("cannot set up");
    }
    if (!prepare("SELECT value FROM kv WHERE key=?1", &select) ||
        !prepare("INSERT OR REPLACE INTO kv(key, value) VALUES(?1, ?2)", &upsert) ||
        !prepare("DELETE FROM kv WHERE key=?1", &erase)) {
        // A plain error here is a kv table of some other shape: that file is not ours.
        if ((code() & 0xFF) == SQLITE_ERROR) {
            logError("store: %s holds a foreign kv table: %s", path.c_str(), error());
            return Attempt::Damaged;
        }
        return fail("cannot prepare");
    }
    // Older stores kept a write-ahead log, whose shared-memory file a full disk cannot
    // hold; a rollback journal needs nothing to read. A file that cannot switch now
    // keeps its journal and switches on a later launch.
    const std::optional<std::string> mode = pragma("PRAGMA journal_mode=DELETE");
    if (!mode || *mode != "delete") {
        logWarning("store %s: journal stays %s: %s", path.c_str(), mode ? mode->c_str() : "as it is",
                   error());
    }
    if (!pragma("PRAGMA synchronous=FULL")) {
        return fail("cannot set up the journal of");
    }
    return Attempt::Ok;
}

// The file as it lies on the disk, read without locks, journals or side files: what a
// full disk or a blocked side file still lets us read. Never written.
Attempt SqliteStore::Impl::setUpSnapshot() {
    std::string uri = "file:";
    for (const char c : path) {
        if (c == '%' || c == '?' || c == '#') {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", static_cast<unsigned char>(c));
            uri += escaped;
        } else {
            uri += c;
        }
    }
    uri += "?immutable=1";
    if (sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) != SQLITE_OK) {
        return fail("cannot read a snapshot of");
    }
    sqlite3_extended_result_codes(db, 1);
    const std::optional<std::string> check = pragma("PRAGMA quick_check");
    if (!check || *check != "ok" || !prepare("SELECT value FROM kv WHERE key=?1", &select)) {
        return fail("cannot read a snapshot of");
    }
    return Attempt::Ok;
}

bool SqliteStore::Impl::apply(const Changes& changes) {
    // The caller logs a refusal once per streak; here it is only remembered.
    auto refused = [this](const std::string& what) {
        lastError = what + ": " + error() + " (" + std::to_string(code()) + ")";
        exec("ROLLBACK");
        return false;
    };
    if (!exec("BEGIN IMMEDIATE")) {
        return refused("cannot begin");
    }
    for (const auto& [key, value] : changes) {
        sqlite3_stmt* statement = value ? upsert : erase;
        sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        if (value) {
            // A zero-length blob pointer binds NULL, which the table refuses.
            if (value->empty()) {
                sqlite3_bind_zeroblob(statement, 2, 0);
            } else {
                sqlite3_bind_blob64(statement, 2, value->data(), value->size(), SQLITE_TRANSIENT);
            }
        }
        const int rc = sqlite3_step(statement);
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
        if (rc != SQLITE_DONE) {
            return refused("cannot write \"" + key + "\"");
        }
    }
    if (!exec("COMMIT")) {
        return refused("cannot commit");
    }
    return true;
}

std::unique_ptr<SqliteStore> SqliteStore::open(const std::string& path, Opened& outcome) {
    outcome = Opened::Ready;
    // SQLite would wait for ever on a FIFO's other end.
    if (!isAbsentOrRegularFile(path)) {
        logError("store: %s is not a regular file", path.c_str());
        outcome = Opened::Unavailable;
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    impl->path = path;
    Attempt attempt = impl->setUp();
    if (attempt == Attempt::Damaged) {
        impl.reset();
        if (!fileExists(path) || !moveAside(path)) {
            outcome = Opened::Unavailable;
            return nullptr;
        }
        outcome = Opened::MovedAside;
        impl = std::make_unique<Impl>();
        impl->path = path;
        attempt = impl->setUp();
    }
    if (attempt != Attempt::Ok && fileExists(path) && !isBusy(impl->code())) {
        // Someone else's lock is left alone: a snapshot might catch their write half done.
        impl = std::make_unique<Impl>();
        impl->path = path;
        if (impl->setUpSnapshot() == Attempt::Ok) {
            logWarning("store: %s read as it lies on the disk; nothing is written to it this run",
                       path.c_str());
            outcome = Opened::ReadOnly;
            return std::unique_ptr<SqliteStore>(new SqliteStore(std::move(impl)));
        }
    }
    if (attempt != Attempt::Ok) {
        outcome = Opened::Unavailable;
        return nullptr;
    }
    return std::unique_ptr<SqliteStore>(new SqliteStore(std::move(impl)));
}

SqliteStore::SqliteStore(std::unique_ptr<Impl> impl) : m_impl(std::move(impl)) {}

SqliteStore::~SqliteStore() = default;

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

bool SqliteStore::write(const Changes& changes) {
    return changes.empty() || m_impl->apply(changes);
}

const std::string& SqliteStore::lastError() const {
    return m_impl->lastError;
}

}  // namespace eng
