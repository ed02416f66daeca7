#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace eng {

// The store's SQLite file: one table kv(key TEXT PRIMARY KEY, value BLOB NOT NULL),
// WAL journal with full syncs. A damaged file is moved aside, never deleted.
class SqliteStore {
public:
    // Opens (or creates) the database at `path`; falls back to a memory database
    // when no file can be used, so the game keeps running.
    static std::unique_ptr<SqliteStore> open(const std::string& path);
    ~SqliteStore();

    bool put(const std::string& key, const void* data, size_t size);
    [[nodiscard]] std::optional<std::vector<uint8_t>> get(const std::string& key);
    bool remove(const std::string& key);
    bool commit();
    // Commits pending writes; `quiet` logs nothing (used at process exit).
    void close(bool quiet);

    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;

private:
    struct Impl;
    explicit SqliteStore(std::unique_ptr<Impl> impl);
    static std::unique_ptr<Impl> tryOpen(const std::string& path, bool persistent, int& rc, bool& damaged);
    bool beginIfNeeded();

    std::unique_ptr<Impl> m_impl;
};

}  // namespace eng
