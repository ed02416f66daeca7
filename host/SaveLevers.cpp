/*
 * Reads or changes the stored game outside a normal run. Both entry points build a StoredSave,
 * which sets up the clock, the files and the loaded record in that order, and whose destructor
 * closes the store on every way out. They check ready() before result(), then print the record or
 * assign to it and commit.
 */
#include "SaveLevers.h"

#include "HostSetup.h"
#include "SaveRecordJson.h"
#include "app/svd/AppSvd.h"
#include "framework/sys/Time.h"

#include "engine/store/KeyValueStore.h"
#include "engine/time/Clock.h"

#include <cstdio>
#include <memory>

namespace host {

namespace {

// The record as the game would find it at launch, on the clock the run will use, with the
// framework clock up so that a save keeps the stored play time.
class StoredSave {
public:
    explicit StoredSave(const HostOptions& options) {
        // Only a headless run gets the virtual clock, starting at the given time or else at the
        // present. It is set before the framework clock starts and the record loads.
        if (options.headless) {
            eng::Clock::useVirtual(options.startTime ? eng::TimeValue{*options.startTime, 0}
                                                     : eng::Clock::now());
        }
        m_ownsTime = ruk::sys::Time::Init();
        m_ready = setUpFiles(options);
        // If the files can't be set up, the result stays RESULT_NO_DATA, so ready() has to be
        // asked first or a failed setup would pass for a missing save.
        if (m_ready) m_result = m_svd.Load();
    }
    ~StoredSave() {
        eng::KeyValueStore::getInstance().close();
        // Terminate is called only when Init returned true.
        if (m_ownsTime) ruk::sys::Time::Terminate();
    }
    StoredSave(const StoredSave&) = delete;
    StoredSave& operator=(const StoredSave&) = delete;

    [[nodiscard]] bool ready() const { return m_ready; }
    [[nodiscard]] int result() const { return m_result; }
    app::svd::AppSvd& svd() { return m_svd; }

private:
    app::svd::AppSvd m_svd;
    int m_result = ruk::svd::Svd::RESULT_NO_DATA;
    bool m_ready = false;
    bool m_ownsTime = false;
};

}  // namespace

int dumpStoredSave(const HostOptions& options) {
    StoredSave stored(options);
    if (!stored.ready()) return 1;
    if (stored.result() == ruk::svd::Svd::RESULT_NO_DATA) {
        std::fputs("no saved game in the data directory\n", stderr);
        return 1;
    }
    if (stored.result() != ruk::svd::Svd::RESULT_LOADED) {
        std::fprintf(stderr, "the saved game is damaged (0x%x)\n", static_cast<unsigned>(stored.result()));
        return 1;
    }
    std::fputs(saveRecordToPrettyJson(stored.svd().m_Data).c_str(), stdout);
    return 0;
}

bool applySaveSet(const HostOptions& options) {
    StoredSave stored(options);
    if (!stored.ready()) return false;
    app::svd::AppSvd& svd = stored.svd();
    if (stored.result() == ruk::svd::Svd::RESULT_NO_DATA) {
        // Starts from a fresh record, so the assignments below have something to change.
        svd.Init();
    } else if (stored.result() != ruk::svd::Svd::RESULT_LOADED) {
        // Overwriting it would lose whatever the second key still holds.
        std::fprintf(stderr, "--save-set: the saved game is damaged (0x%x); nothing changed\n",
                     static_cast<unsigned>(stored.result()));
        return false;
    }
    // The assignments apply all together or not at all, and a refusal returns before the commit.
    if (std::string refused = applySaveAssignments(options.saveSet, svd.m_Data); !refused.empty()) {
        std::fprintf(stderr, "--save-set: %s; nothing changed\n", refused.c_str());
        return false;
    }
    svd.m_CommitEnabled = true;
    svd.Commit();
    return true;
}

}  // namespace host
