#include "engine/store/KeyValueStore.h"

#include "engine/base/Log.h"
#include "engine/fs/FileUtils.h"

namespace eng {

KeyValueStore& KeyValueStore::getInstance() {
    static KeyValueStore instance;
    return instance;
}

KeyValueStore::KeyValueStore() = default;

// Process exit: keep what was written; the SQLite handle closes with the store.
KeyValueStore::~KeyValueStore() {
    if (m_store && m_outcome != SqliteStore::Opened::ReadOnly) {
        m_store->write(m_unflushed);
    }
}

void KeyValueStore::openOnce() {
    if (m_opened) {
        return;
    }
    m_opened = true;
    const std::string path = FileUtils::getInstance().getWritablePath() + FILE_NAME;
    m_store = SqliteStore::open(path, m_outcome);
    if (!m_store) {
        logError("store: %s cannot be used now; it is left as it is and this run keeps its data in memory",
                 path.c_str());
    }
}

bool KeyValueStore::put(const std::string& key, std::optional<std::vector<uint8_t>> value) {
    std::lock_guard lock(m_mutex);
    openOnce();
    m_unflushed[key] = std::move(value);
    return true;
}

bool KeyValueStore::setData(const std::string& key, const std::vector<uint8_t>& value) {
    return put(key, value);
}

bool KeyValueStore::setString(const std::string& key, const std::string& value) {
    return put(key, std::vector<uint8_t>(value.begin(), value.end()));
}

bool KeyValueStore::remove(const std::string& key) {
    return put(key, std::nullopt);
}

std::optional<std::vector<uint8_t>> KeyValueStore::getData(const std::string& key) {
    std::lock_guard lock(m_mutex);
    openOnce();
    if (const auto it = m_unflushed.find(key); it != m_unflushed.end()) {
        return it->second;
    }
    return m_store ? m_store->get(key) : std::nullopt;
}

std::optional<std::string> KeyValueStore::getString(const std::string& key) {
    std::optional<std::vector<uint8_t>> data = getData(key);
    if (!data) {
        return std::nullopt;
    }
    return std::string(data->begin(), data->end());
}

bool KeyValueStore::flushLocked() {
    openOnce();
    if (!m_store || m_outcome == SqliteStore::Opened::ReadOnly) {
        return m_unflushed.empty();
    }
    if (!m_store->write(m_unflushed)) {
        if (!m_failing) {
            logError("store: %s; the writes stay in memory and go to the file at a later flush",
                     m_store->lastError().c_str());
            m_failing = true;
        }
        return false;
    }
    if (m_failing) {
        logInfo("store: writes reach the file again");
        m_failing = false;
    }
    const bool wrote = !m_unflushed.empty();
    m_unflushed.clear();
    if (wrote && m_onCommitted) m_onCommitted();
    return true;
}

void KeyValueStore::setCommitListener(std::function<void()> listener) {
    std::lock_guard lock(m_mutex);
    m_onCommitted = std::move(listener);
}

bool KeyValueStore::flush() {
    std::lock_guard lock(m_mutex);
    return flushLocked();
}

void KeyValueStore::close() {
    std::lock_guard lock(m_mutex);
    if (m_opened) {
        flushLocked();
    }
    m_store.reset();
    m_unflushed.clear();
    m_opened = false;
    m_failing = false;
    m_outcome = SqliteStore::Opened::Ready;
}

bool KeyValueStore::damagedFileMovedAside() {
    std::lock_guard lock(m_mutex);
    openOnce();
    return m_outcome == SqliteStore::Opened::MovedAside;
}

}  // namespace eng
