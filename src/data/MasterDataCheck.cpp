/*
 * Checks the loaded tables and answers the first fault as text, with an empty string for none.
 * loadCheckedMasterData fills the manager and passes it to checkMasterData, which looks for NULL
 * numbers and then runs the growth, item and spawn checks in that order. The checks only read the
 * lists and follow references between tables through the manager's fetch functions.
 */
#include "data/MasterDataCheck.h"

#include <string>

namespace {

constexpr int kFirstTrap = 1;
constexpr int kLastTrap = 19;
constexpr int kSpecialItems[] = {-1, -2};  // the powder and the hoihoi

// Takes an index from 0 and prints it from 1, as the loader does for NULL cells.
template <typename Row>
std::string where(const char* table, size_t index, const Row& row) {
    return "table " + std::string(table) + ", row " + std::to_string(index + 1) + " (" + rowKey(row) + ")";
}

std::string checkGrowth(const DataManager& data) {
    const auto& grow = data.getGrowList();
    if (grow.empty()) return "table grow: no rows; levels must start at 1";
    for (size_t i = 0; i < grow.size(); ++i) {
        const DGrow& g = *grow[i];
        const std::string at = where("grow", i, g);
        // Relies on the rows being sorted by level. With levels 1, 2, 4 the third row fails, as
        // index 2 expects level 3; with 1, 2, 2 it fails too.
        if (g.level != static_cast<int>(i) + 1) {
            return at + ": levels must run 1, 2, 3... without gaps or repeats; expected level " +
                   std::to_string(i + 1);
        }
        if (g.exp <= 0 && i + 1 < grow.size()) {
            return at + ": exp must be above 0 on every level but the last";
        }
        if (data.fetchMirel(g.look) == nullptr) {
            return at + ": look " + std::to_string(g.look) + " is not in table girl";
        }
    }
    return "";
}

std::string checkItems(const DataManager& data) {
    for (int id = kFirstTrap; id <= kLastTrap; ++id) {
        if (data.fetchTrap(id) == nullptr)
            return "table trap: no row with id " + std::to_string(id) + " (traps 1..19)";
    }
    for (int id : kSpecialItems) {
        if (data.fetchTrap(id) == nullptr) {
            return "table trap: no row with id " + std::to_string(id) + " (the special items -1 and -2)";
        }
    }
    return "";
}

std::string checkSpawns(const DataManager& data) {
    const auto& rows = data.getBootstrapList();
    for (size_t i = 0; i < rows.size(); ++i) {
        const DBootstrap& b = *rows[i];
        const std::string at = where("bootstrap", i, b);
        if (data.fetchOldboy(b.oldboy_id) == nullptr) return at + ": oldboy_id is not in table oldboy";
        if (data.fetchZombie(b.zombie_id) == nullptr) return at + ": zombie_id is not in table zombie";
        // 0 means no trap, so it is not looked up.
        if (b.trap_id != 0 && data.fetchTrap(b.trap_id) == nullptr) {
            return at + ": trap_id is neither 0 nor in table trap";
        }
    }
    return "";
}

}  // namespace

std::string loadCheckedMasterData(DataManager& data) {
    const std::string fault = data.load() ? checkMasterData(data) : "db/mirel.db cannot be read";
    return fault.empty() ? fault : "master data: " + fault;
}

std::string checkMasterData(const DataManager& data) {
    // Comes first because a NULL was stored as 0 and would otherwise surface as a misleading
    // fault, such as a gap in the levels.
    if (!data.getNullCells().empty()) {
        return data.getNullCells().front() + "; a number column must not be NULL";
    }
    for (auto* check : {&checkGrowth, &checkItems, &checkSpawns}) {
        std::string fault = check(data);
        if (!fault.empty()) return fault;
    }
    return "";
}
