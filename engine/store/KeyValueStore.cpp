/*
 * Collects writes in memory and puts them in a SQLite file in batches. A change starts in
 * m_unflushed; commit() moves it to m_queued, from where the writer thread takes it through
 * m_inFlight to the file, while flushLocked() writes m_unflushed on the calling thread. m_mutex
 * guards the maps and flags, m_fileMutex keeps file reads and batch writes apart, and m_writing
 * allows one batch at a time.
 */
#include "engine/store/KeyValueStore.h"

#include "engine/base/Log.h"
#include "engine/base/Threads.h"
#include "engine/fs/FileUtils.h"

namespace eng {

KeyValueStore& KeyValueStore::getInstance() {
    static KeyValueStore instance;
    return instance;
}

namespace {

// Into `newer`, the keys of `older` it lacks; `older` is left empty.
void mergeUnder(SqliteStore::Changes& newer, SqliteStore::Changes& older) {
    // merge() skips keys the destination already has, so {a:2} over {a:1, b:1} becomes {a:2, b:1};
    // the clear then drops the outdated a:1.
    newer.merge(older);
    older.clear();
}

}  // namespace

KeyValueStore::KeyValueStore() = default;

// Process exit: the writer finishes what it was handed, then what was written after it
// goes too; the SQLite handle closes with the store.
KeyValueStore::~KeyValueStore() {
    stopWriter();
    if (m_store && m_outcome != SqliteStore::Opened::ReadOnly) {
        // Written directly, so a failure here is not logged and the commit listener is not called.
        m_store->write(m_unflushed);
    }
}

void KeyValueStore::openAhead() {
    if (!kThreadsAvailable) return;  // opened by the first read or write instead
    std::lock_guard lock(m_mutex);
    if (m_opened || m_opener.joinable()) return;
    // The thread holds m_mutex for the whole open. If a read or write gets the lock first, it
    // opens the file itself and openOnce() finds nothing left to do here.
    m_opener = std::thread([this] {
        std::lock_guard opening(m_mutex);
        openOnce();
    });
}

void KeyValueStore::commit() {
    std::unique_lock lock(m_mutex);
    openOnce();
    if (!m_store || m_outcome == SqliteStore::Opened::ReadOnly || m_unflushed.empty()) return;
    if (!kThreadsAvailable) {
        flushLocked(lock);
        return;
    }
    // What the writer has not taken yet goes under the new values; the swap then leaves
    // m_unflushed empty.
    mergeUnder(m_unflushed, m_queued);
    m_queued.swap(m_unflushed);
    if (!m_writer.joinable()) m_writer = std::thread([this] { writerLoop(); });
    lock.unlock();
    m_wake.notify_one();
}

void KeyValueStore::stopWriter() {
    // Joined before m_mutex is taken, because the opener needs that lock to finish. The writer is
    // joined without it for the same reason.
    if (m_opener.joinable()) m_opener.join();
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_all();
    if (m_writer.joinable()) m_writer.join();
    std::lock_guard lock(m_mutex);
    m_stopping = false;
}

void KeyValueStore::writerLoop() {
    std::unique_lock lock(m_mutex);
    for (;;) {
        // A flush writing on its own thread goes first: it holds older values.
        m_wake.wait(lock, [this] { return !m_writing && (m_stopping || !m_queued.empty()); });
        if (m_queued.empty()) return;  // stopping, with nothing left to write
        // m_inFlight is empty at this point, so the swap also empties m_queued for the next
        // commit.
        m_inFlight.swap(m_queued);
        m_writing = true;
        if (!writeBatch(m_inFlight, lock)) {
            // Kept for the next commit or flush, under anything written since.
            mergeUnder(m_queued, m_inFlight);
            // Emptying m_queued also makes the loop wait for a new commit instead of retrying a
            // refusing file without pause.
            mergeUnder(m_unflushed, m_queued);
        }
        m_inFlight.clear();
        m_writing = false;
        m_idle.notify_all();
    }
}

bool KeyValueStore::writeBatch(const SqliteStore::Changes& changes, std::unique_lock<std::mutex>& lock) {
    SqliteStore* store = m_store.get();
    // Puts and commits can go on during the disk work. The caller has set m_writing, which makes
    // close() wait before it frees the store used here.
    lock.unlock();
    bool ok = false;
    std::string error;
    {
        std::lock_guard file(m_fileMutex);
        ok = store->write(changes);
        if (!ok) error = store->lastError();
    }
    lock.lock();
    if (!ok && !m_failing) {
        logError("store: %s; the writes stay in memory and go to the file at a later flush", error.c_str());
        m_failing = true;
    } else if (ok && m_failing) {
        logInfo("store: writes reach the file again");
        m_failing = false;
    }
    if (ok && !changes.empty() && m_onCommitted) m_onCommitted();
    return ok;
}

void KeyValueStore::waitForWriter(std::unique_lock<std::mutex>& lock) {
    m_idle.wait(lock, [this] { return !m_writing && m_queued.empty(); });
}

void KeyValueStore::openOnce() {
    if (m_opened) {
        return;
    }
    // Set before the attempt, so a failed open is not repeated on each call; close() allows a new
    // one.
    m_opened = true;
    const std::string path = FileUtils::getInstance().getWritablePath() + FILE_NAME;
    m_store = SqliteStore::open(path, m_outcome);
    if (!m_store) {
        logError("store: %s cannot be used now; it is left as it is and this run keeps its data in memory",
                 path.c_str());
    }
}

// True means only that the change is held in memory, even when there is no usable file.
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
    // Searched from newest to oldest, so the latest of several pending values is found first.
    for (const SqliteStore::Changes* pending : {&m_unflushed, &m_queued, &m_inFlight}) {
        if (const auto it = pending->find(key); it != pending->end()) {
            // An empty optional here is a pending removal: the key is reported as missing without
            // asking the file, which may still hold the old value.
            return it->second;
        }
    }
    if (!m_store) return std::nullopt;
    // Taken while m_mutex is held; this cannot deadlock with writeBatch(), which never waits for
    // one of the two locks while holding the other.
    std::lock_guard file(m_fileMutex);
    return m_store->get(key);
}

std::optional<std::string> KeyValueStore::getString(const std::string& key) {
    std::optional<std::vector<uint8_t>> data = getData(key);
    if (!data) {
        return std::nullopt;
    }
    return std::string(data->begin(), data->end());
}

bool KeyValueStore::flushLocked(std::unique_lock<std::mutex>& lock) {
    openOnce();
    // Older queued values reach the file first, and a batch the writer failed to write is back in
    // m_unflushed to be tried again here.
    waitForWriter(lock);
    if (!m_store || m_outcome == SqliteStore::Opened::ReadOnly) {
        // Nothing can be written in this state, so the flush succeeds only if there is nothing to
        // write.
        return m_unflushed.empty();
    }
    // Marked as writing, so a commit meanwhile queues behind this write.
    SqliteStore::Changes batch;
    batch.swap(m_unflushed);
    m_writing = true;
    const bool ok = writeBatch(batch, lock);
    m_writing = false;
    if (!ok) mergeUnder(m_unflushed, batch);
    m_idle.notify_all();
    // The writer may have been held back by m_writing with a batch already queued.
    m_wake.notify_one();
    return ok;
}

void KeyValueStore::setCommitListener(std::function<void()> listener) {
    std::lock_guard lock(m_mutex);
    m_onCommitted = std::move(listener);
}

bool KeyValueStore::flush() {
    std::unique_lock lock(m_mutex);
    return flushLocked(lock);
}

void KeyValueStore::close() {
    stopWriter();  // no thread outlives a close: a test may fork next
    std::unique_lock lock(m_mutex);
    // A store that was never used is not opened just to be closed.
    if (m_opened) {
        flushLocked(lock);
    }
    m_store.reset();
    m_unflushed.clear();
    m_opened = false;
    m_failing = false;
    m_outcome = SqliteStore::Opened::Ready;
}

bool KeyValueStore::damagedFileMovedAside() {
    std::lock_guard lock(m_mutex);
    // The outcome is known only after an open, so asking may itself open the file.
    openOnce();
    return m_outcome == SqliteStore::Opened::MovedAside;
}

}  // namespace eng
