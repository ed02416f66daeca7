#pragma once

#include <sqlite3.h>

#include <atomic>

namespace test {

// SQLite's own file layer with failures on demand, installed as the default for as
// long as it lives, so any store opened meanwhile goes through it. Writes failing
// stand for a full disk or a dying card; reads failing for an unreadable file.
class FailingVfs {
public:
    FailingVfs();
    ~FailingVfs();
    FailingVfs(const FailingVfs&) = delete;
    FailingVfs& operator=(const FailingVfs&) = delete;

    // Every write, truncate, sync and shared-memory map answers `code`, and journals
    // cannot be created; 0 lets them through again.
    void failWrites(int code) { s_writeError = code; }
    // Every read answers `code`; 0 lets them through again.
    void failReads(int code) { s_readError = code; }
    [[nodiscard]] int refused() const { return s_refused; }

    static std::atomic<int> s_writeError;
    static std::atomic<int> s_readError;
    static std::atomic<int> s_refused;

private:
    // Static: a connection opened through the shim may close after this object is gone.
    static sqlite3_vfs s_vfs;
    sqlite3_vfs* m_real = nullptr;
};

}  // namespace test
