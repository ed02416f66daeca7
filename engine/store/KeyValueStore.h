#pragma once

#include "engine/store/sqlite/SqliteStore.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace eng {

// Persistent string keys with binary values, kept in <writable>/store.db.
// Everything written since the last flush is one transaction: a kill at any
// moment leaves either all of it or none of it. Reads see unflushed writes.
//
// A flush the file refuses (full disk, I/O error, read-only, locked) keeps the
// writes in memory and tries again at the next flush; the failure is logged once.
// A file that cannot be opened as usual is read as it lies on the disk when it can
// be, and then left alone for the whole run, which keeps its writes in memory: a
// later write might put what this run read over something newer it could not see.
//
// commit() hands what is written to one writer thread and returns at once: the writer
// puts each batch in the file in its own transaction, in order, never two at once, and
// batches handed while one is being written merge into one, newest values winning.
// flush() and close() wait for it, so whoever must know the data is on the disk (going
// to the background, quitting) calls one of them.
class KeyValueStore {
public:
    static constexpr const char* FILE_NAME = "store.db";

    static KeyValueStore& getInstance();

    bool setData(const std::string& key, const std::vector<uint8_t>& value);
    [[nodiscard]] std::optional<std::vector<uint8_t>> getData(const std::string& key);
    bool setString(const std::string& key, const std::string& value);
    [[nodiscard]] std::optional<std::string> getString(const std::string& key);
    bool remove(const std::string& key);
    // Opens the file on a thread of its own; the first read or write waits for it.
    void openAhead();
    // The file opened ahead is still being opened: a read now would wait. Any thread.
    [[nodiscard]] bool isOpeningAhead() const { return m_openingAhead; }
    // Waits until the file opened ahead is open (a headless run, before its first frame).
    void waitForOpenAhead();
    // Everything written so far goes to the file on the writer thread.
    void commit();
    // Waits for the writer, then writes what is left here. True once everything
    // written is in the file.
    bool flush();
    // Runs after every write that put values in the file (a browser's host then persists the
    // file system the file lives on). Under the store's lock: it must not call back into it.
    void setCommitListener(std::function<void()> listener);
    // Flushes and closes, ending the writer thread; the next call opens the store again
    // (tests, shutdown).
    void close();

    // The file found at open was damaged and has been moved aside (so an empty store
    // here is a lost save, not a first launch).
    [[nodiscard]] bool damagedFileMovedAside();

    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

private:
    KeyValueStore();
    ~KeyValueStore();
    void openOnce();
    bool put(const std::string& key, std::optional<std::vector<uint8_t>> value);
    bool flushLocked(std::unique_lock<std::mutex>& lock);
    void waitForWriter(std::unique_lock<std::mutex>& lock);
    // Writes under m_fileMutex and logs the outcome; called with m_mutex unlocked.
    bool writeBatch(const SqliteStore::Changes& changes, std::unique_lock<std::mutex>& lock);
    void writerLoop();
    // The writer finishes what it was handed and ends; the next commit starts another.
    void stopWriter();

    std::mutex m_mutex;
    std::mutex m_fileMutex;  // the SQLite handle: the writer and reads of the file
    bool m_opened = false;
    SqliteStore::Opened m_outcome = SqliteStore::Opened::Ready;
    std::unique_ptr<SqliteStore> m_store;
    SqliteStore::Changes m_unflushed;
    SqliteStore::Changes m_queued;    // handed to the writer, not taken yet
    SqliteStore::Changes m_inFlight;  // being written now
    bool m_writing = false;
    bool m_stopping = false;
    std::condition_variable m_wake;
    std::condition_variable m_idle;
    std::thread m_writer;
    std::thread m_opener;
    std::atomic<bool> m_openingAhead{false};
    bool m_failing = false;
    std::function<void()> m_onCommitted;
};

}  // namespace eng
