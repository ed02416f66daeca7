#pragma once

#include "data/DBootstrap.h"
#include "data/DGrow.h"
#include "data/DMirel.h"
#include "data/DOldboy.h"
#include "data/DTrap.h"
#include "data/DZombie.h"

#include <memory>
#include <string>
#include <vector>

// How messages about the master data name a row: by its key ("level 3", "id 7", ...).
[[nodiscard]] std::string rowKey(const DGrow& row);
[[nodiscard]] std::string rowKey(const DMirel& row);
[[nodiscard]] std::string rowKey(const DTrap& row);
[[nodiscard]] std::string rowKey(const DOldboy& row);
[[nodiscard]] std::string rowKey(const DZombie& row);
[[nodiscard]] std::string rowKey(const DBootstrap& row);

// The game's fixed tables, read once per launch from the SQLite resource "db/mirel.db"
// and looked up by id for the rest of the run. Each list owns its records, so the
// pointers handed out stay valid for as long as the manager lives.
class DataManager {
public:
    template <typename T>
    using List = std::vector<std::unique_ptr<T>>;

    static DataManager* getInstance();

    // Tests build their own managers; the game uses the singleton.
    DataManager() = default;
    DataManager(const DataManager&) = delete;
    DataManager& operator=(const DataManager&) = delete;

    // Copies the resource to the writable directory, opens the copy read-only and reads
    // the six tables, appending to the lists. False when the copy cannot be made or
    // opened; a missing table only leaves its list empty.
    bool load();

    // Copies the resource to "<writable>/fileName" and answers the copy's full path,
    // or "" when the resource cannot be read or the copy cannot be written.
    std::string setupDBFilePath(const std::string& resourcePath, const std::string& fileName);

    // First row whose key equals the argument, or null.
    [[nodiscard]] const DGrow* fetchGrow(int level) const;
    [[nodiscard]] const DMirel* fetchMirel(int look) const;
    [[nodiscard]] const DTrap* fetchTrap(int id) const;
    [[nodiscard]] const DOldboy* fetchOldboy(int id) const;
    [[nodiscard]] const DZombie* fetchZombie(int id) const;
    [[nodiscard]] const DBootstrap* fetchBootstrap(int trap_id, int oldboy_id, int zombie_id) const;
    // Every row of that trap with open <= level, in list order; the manager keeps the rows.
    [[nodiscard]] std::vector<const DBootstrap*> fetchBootstrap(int trap_id, int level) const;

    [[nodiscard]] const List<DGrow>& getGrowList() const { return growList; }
    [[nodiscard]] const List<DMirel>& getMirelList() const { return mirelList; }
    [[nodiscard]] const List<DTrap>& getTrapList() const { return trapList; }
    [[nodiscard]] const List<DOldboy>& getOldboyList() const { return oldboyList; }
    [[nodiscard]] const List<DZombie>& getZombieList() const { return zombieList; }
    [[nodiscard]] const List<DBootstrap>& getBootstrapList() const { return bootstrapList; }
    // Number cells that held NULL and were read as 0, as "table T, row N: column is NULL".
    [[nodiscard]] const std::vector<std::string>& getNullCells() const { return nullCells; }

    // SQLite row callbacks: (manager, column count, values, column names); answer 0.
    static int grow_callback(void* manager, int count, char** values, char** names);
    static int girl_callback(void* manager, int count, char** values, char** names);
    static int trap_callback(void* manager, int count, char** values, char** names);
    static int oldboy_callback(void* manager, int count, char** values, char** names);
    static int zombie_callback(void* manager, int count, char** values, char** names);
    static int bootstrap_callback(void* manager, int count, char** values, char** names);

private:
    static inline DataManager* instance = nullptr;

    List<DGrow> growList;
    List<DMirel> mirelList;
    List<DTrap> trapList;
    List<DOldboy> oldboyList;
    List<DZombie> zombieList;
    List<DBootstrap> bootstrapList;
    std::vector<std::string> nullCells;
};
