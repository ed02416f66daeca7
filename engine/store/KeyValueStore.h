#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace eng {

class SqliteStore;

// Persistent string keys with binary values, kept in <writable>/store.db.
// Everything written since the last flush is one transaction: a kill at any
// moment leaves either all of it or none of it. Reads see unflushed writes.
class KeyValueStore {
public:
    static constexpr const char* FILE_NAME = "store.db";

    static KeyValueStore& getInstance();

    bool setData(const std::string& key, const std::vector<uint8_t>& value);
    [[nodiscard]] std::optional<std::vector<uint8_t>> getData(const std::string& key);
    bool setString(const std::string& key, const std::string& value);
    [[nodiscard]] std::optional<std::string> getString(const std::string& key);
    bool remove(const std::string& key);
    bool flush();
    // Flushes and closes; the next call opens the store again (tests, shutdown).
    void close();

    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

private:
    KeyValueStore();
    ~KeyValueStore();
    SqliteStore* open();
    bool put(const std::string& key, const void* data, size_t size);

    std::mutex m_mutex;
    std::unique_ptr<SqliteStore> m_store;
};

}  // namespace eng
