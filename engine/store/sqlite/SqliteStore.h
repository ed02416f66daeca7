#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace eng {

// The store's SQLite file: one table kv(key TEXT PRIMARY KEY, value BLOB NOT NULL),
// a rollback journal with full syncs. Reading it needs no side file, so a full disk
// still loads the game. A damaged file is moved aside, never deleted.
class SqliteStore {
public:
    // Key to new value; none removes the key.
    using Changes = std::map<std::string, std::optional<std::vector<uint8_t>>>;

    enum class Opened {
        Ready,        // the file was usable (or created)
        MovedAside,   // it was damaged, moved aside, and a fresh file took its place
        ReadOnly,     // it could not be opened as usual but could be read: never written to
        Unavailable,  // it could not be used now (I/O error, full disk, read-only, locked)
    };

    // Opens (or creates) the database at `path`. Only a file SQLite itself reports as
    // not a database or corrupt, or one holding some other kv table, counts as damaged;
    // any other failure leaves the file where it is and answers a store that only reads
    // it, or none.
    static std::unique_ptr<SqliteStore> open(const std::string& path, Opened& outcome);
    ~SqliteStore();

    [[nodiscard]] std::optional<std::vector<uint8_t>> get(const std::string& key);
    // All of `changes` in one transaction, or none of them.
    bool write(const Changes& changes);
    // Why the last write was refused.
    [[nodiscard]] const std::string& lastError() const;

    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;

private:
    struct Impl;
    explicit SqliteStore(std::unique_ptr<Impl> impl);

    std::unique_ptr<Impl> m_impl;
};

}  // namespace eng
