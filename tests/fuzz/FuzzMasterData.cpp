// The master data: SQL that builds db/mirel.db, then the load, the launch check and the
// lookups the street makes with whatever rows came out.
#include "FuzzSetup.h"
#include "data/DataManager.h"
#include "data/MasterDataCheck.h"

#include "engine/fs/FileUtils.h"

#include <sqlite3.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// SQL that runs for ever or reaches outside the one file is the fuzzer's, not the game's.
int denyOutside(void*, int action, const char*, const char*, const char*, const char*) {
    return action == SQLITE_ATTACH || action == SQLITE_PRAGMA || action == SQLITE_FUNCTION ? SQLITE_DENY
                                                                                           : SQLITE_OK;
}

int stopLongWork(void* steps) {
    return ++*static_cast<int*>(steps) > 2000 ? 1 : 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::setUpOnce();
    const std::string& dir = fuzz::dataDir();
    static const bool paths = [&] {
        std::filesystem::create_directories(dir + "res/db");
        eng::FileUtils::getInstance().setSearchPaths({dir + "res"});
        return true;
    }();
    (void)paths;
    const std::string dbPath = dir + "res/db/mirel.db";
    std::filesystem::remove(dbPath);

    const std::string sql(reinterpret_cast<const char*>(data), size);
    sqlite3* db = nullptr;
    if (sqlite3_open(dbPath.c_str(), &db) != SQLITE_OK) std::abort();
    int steps = 0;
    sqlite3_set_authorizer(db, &denyOutside, nullptr);
    sqlite3_progress_handler(db, 1000, &stopLongWork, &steps);
    sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
    sqlite3_close(db);

    DataManager manager;
    if (!manager.load()) return 0;
    const std::string fault = checkMasterData(manager);
    // What the street asks of tables that passed.
    if (fault.empty()) {
        for (const auto& grow : manager.getGrowList()) {
            for (const auto& trap : manager.getTrapList())
                (void)manager.fetchBootstrap(trap->id, grow->level);
            (void)manager.fetchMirel(grow->look);
        }
    }
    return 0;
}
