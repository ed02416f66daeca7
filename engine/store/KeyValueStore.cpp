#include "engine/store/KeyValueStore.h"

#include "engine/base/Log.h"
#include "engine/fs/FileUtils.h"
#include "engine/store/sqlite/SqliteStore.h"

namespace eng {

KeyValueStore& KeyValueStore::getInstance() {
    static KeyValueStore instance;
    return instance;
}

KeyValueStore::KeyValueStore() = default;

KeyValueStore::~KeyValueStore() {
    // Process exit: keep what was written, but the log may already be gone.
    if (m_store) {
        m_store->close(true);
    }
}

SqliteStore* KeyValueStore::open() {
    if (!m_store) {
        m_store = SqliteStore::open(FileUtils::getInstance().getWritablePath() + FILE_NAME);
    }
    return m_store.get();
}

bool KeyValueStore::put(const std::string& key, const void* data, size_t size) {
    std::lock_guard lock(m_mutex);
    SqliteStore* store = open();
    return store != nullptr && store->put(key, data, size);
}

bool KeyValueStore::setData(const std::string& key, const std::vector<uint8_t>& value) {
    return put(key, value.data(), value.size());
}

bool KeyValueStore::setString(const std::string& key, const std::string& value) {
    return put(key, value.data(), value.size());
}

std::optional<std::vector<uint8_t>> KeyValueStore::getData(const std::string& key) {
    std::lock_guard lock(m_mutex);
    SqliteStore* store = open();
    return store != nullptr ? store->get(key) : std::nullopt;
}

std::optional<std::string> KeyValueStore::getString(const std::string& key) {
    std::optional<std::vector<uint8_t>> data = getData(key);
    if (!data) {
        return std::nullopt;
    }
    return std::string(data->begin(), data->end());
}

bool KeyValueStore::remove(const std::string& key) {
    std::lock_guard lock(m_mutex);
    SqliteStore* store = open();
    return store != nullptr && store->remove(key);
}

bool KeyValueStore::flush() {
    std::lock_guard lock(m_mutex);
    SqliteStore* store = open();
    return store != nullptr && store->commit();
}

void KeyValueStore::close() {
    std::lock_guard lock(m_mutex);
    if (m_store) {
        m_store->close(false);
        m_store.reset();
    }
}

}  // namespace eng
