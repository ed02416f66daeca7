/*
 * Reads or changes the stored game from the command line and leaves the store closed again. Both
 * entry points build a StoredSave, whose constructor prepares clock and files and loads the
 * record, and whose destructor closes the store on every way out. The dump prints only a record
 * that loaded whole. The change is made on the record in memory and checked there, and Commit
 * comes last, so a refusal returns before anything is stored.
 */
#include "SaveLevers.h"

#include "HostSetup.h"
#include "SaveRecordJson.h"
#include "app/svd/AppSvd.h"
#include "data/DataManager.h"
#include "data/MasterDataCheck.h"
#include "framework/sys/Time.h"

#include "engine/store/KeyValueStore.h"
#include "engine/time/Clock.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>

namespace host {

namespace {

// The record as the game would find it at launch, on the clock the run will use, with the
// framework clock up so that a save keeps the stored play time.
class StoredSave {
public:
    explicit StoredSave(const HostOptions& options) {
        if (options.headless) {
            eng::Clock::useVirtual(options.startTime ? eng::TimeValue{*options.startTime, 0}
                                                     : eng::Clock::now());
        }
        m_ownsTime = ruk::sys::Time::Init();
        m_ready = setUpFiles(options);
        // When the files cannot be set up, m_result keeps RESULT_NO_DATA, which looks like an
        // empty store. Callers must therefore ask ready() before they look at result().
        if (m_ready) m_result = m_svd.Load();
    }
    ~StoredSave() {
        eng::KeyValueStore::getInstance().close();
        // Only the object whose Init answered true takes the framework clock down again.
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

// A changed level must have its growth row, a changed look must be one the rows give.
std::string outsideGrowthRows(const DataManager& master, const MirelState& before, const MirelState& after) {
    // Only a changed value is checked: a record already at a level or look without a row can still
    // have its other fields edited.
    const auto& rows = master.getGrowList();
    if (after.level != before.level && master.fetchGrow(after.level) == nullptr) {
        return "level " + std::to_string(after.level) + " is outside the growth rows (1 to " +
               std::to_string(rows.size()) + ")";
    }
    const bool known =
        std::any_of(rows.begin(), rows.end(), [&](const auto& row) { return row->look == after.look; });
    if (after.look != before.look && !known) {
        return "look " + std::to_string(after.look) + " is not a look of the growth rows";
    }
    return "";
}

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
        svd.Init();
    } else if (stored.result() != ruk::svd::Svd::RESULT_LOADED) {
        // Overwriting it would lose whatever the second key still holds.
        std::fprintf(stderr, "--save-set: the saved game is damaged (0x%x); nothing changed\n",
                     static_cast<unsigned>(stored.result()));
        return false;
    }
    // Levels and looks only mean something through the growth rows.
    DataManager master;
    if (std::string fault = loadCheckedMasterData(master); !fault.empty()) {
        std::fprintf(stderr, "--save-set: %s; nothing changed\n", fault.c_str());
        return false;
    }
    // Taken after Init, so for a new game the growth check compares against the starting level and
    // look.
    const MirelState before = svd.m_Data.girl;
    std::string refused = applySaveAssignments(options.saveSet, svd.m_Data);
    // By now the assignments are already in m_Data. A refusal here needs no undo, because the
    // changed copy goes away with `stored` and Commit is never reached.
    if (refused.empty()) refused = outsideGrowthRows(master, before, svd.m_Data.girl);
    if (!refused.empty()) {
        std::fprintf(stderr, "--save-set: %s; nothing changed\n", refused.c_str());
        return false;
    }
    svd.m_CommitEnabled = true;
    svd.Commit();
    return true;
}

}  // namespace host
