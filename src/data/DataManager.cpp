/*
 * Copies the bundled SQLite file to the writable directory and reads its six tables into lists of
 * owned records. load() runs one query per table; for each row SQLite calls a static callback,
 * which gets the manager back from the void pointer and passes its list and field table to
 * appendRow. Columns are matched to members by name, so their order in the database does not
 * matter. Lookups scan a list from the front, so the queries' sort order decides which of two
 * equal keys is found. load() has to succeed before a lookup can find anything.
 */
#include "data/DataManager.h"

#include "engine/base/Log.h"
#include "engine/fs/FileUtils.h"

#include <sqlite3.h>

#include <cctype>
#include <climits>
#include <cstring>

namespace {

// Like C's atoi: optional blanks and sign, then leading decimal digits; anything else
// gives 0. Out-of-range values saturate instead of being undefined.
int toInt(const char* text) {
    if (text == nullptr) {
        return 0;
    }
    // The cast matters here and for isdigit below: both are undefined for negative char values,
    // which bytes of non-ASCII text can be.
    while (std::isspace(static_cast<unsigned char>(*text))) {
        ++text;
    }
    bool negative = false;
    if (*text == '+' || *text == '-') {
        negative = *text == '-';
        ++text;
    }
    long long value = 0;
    for (; std::isdigit(static_cast<unsigned char>(*text)); ++text) {
        value = value * 10 + (*text - '0');
        // Clamping after every digit keeps the sum far from overflowing, however long the text.
        // The cap is one above INT_MAX so that the lowest int can still be reached: "-99999999999"
        // sticks at 2147483648 and ends as -2147483648, while "99999999999" ends as 2147483647.
        if (value > static_cast<long long>(INT_MAX) + 1) {
            value = static_cast<long long>(INT_MAX) + 1;
        }
    }
    if (negative) {
        value = -value;
    }
    // Only the positive side needs this check, since the lowest possible value here, -2147483648,
    // fits an int.
    if (value > INT_MAX) {
        return INT_MAX;
    }
    return static_cast<int>(value);
}

// A column of a record: either an integer or a text member.
template <typename T>
struct Field {
    // Compared with strcmp, so it must match the column name exactly, case included.
    const char* name;
    // Exactly one of the two member pointers is set in each entry. fillRecord writes to the text
    // member whenever this one is null, so an entry with neither would dereference a null member
    // pointer.
    int T::*number;
    std::string T::*text;
};

// Answers the name of a number column that held NULL (read as 0), or null.
template <typename T, size_t N>
const char* fillRecord(T& record, const Field<T> (&fields)[N], int count, char** values, char** names) {
    // As the loop runs backwards, a later assignment overwrites an earlier one, and a row with
    // several NULL numbers reports the leftmost.
    const char* nullNumber = nullptr;
    // From the last column to the first, so that with a repeated name the first one wins.
    for (int column = count - 1; column >= 0; --column) {
        if (names == nullptr || names[column] == nullptr) {
            continue;
        }
        // A column without an entry, such as the zombie table's sort, is passed over. A member
        // whose column does not exist keeps its default.
        for (const Field<T>& field : fields) {
            if (std::strcmp(names[column], field.name) != 0) {
                continue;
            }
            const char* value = values != nullptr ? values[column] : nullptr;
            if (field.number != nullptr) {
                // NULL replaces the default with 0: a NULL trap duration is read as 0, whereas a
                // table with no duration column would leave 3600.
                record.*field.number = toInt(value);
                if (value == nullptr) nullNumber = field.name;
            } else {
                // A std::string cannot be assigned a null pointer, so NULL text becomes empty.
                // Unlike a NULL number it is not reported.
                record.*field.text = value != nullptr ? value : "";
            }
            break;
        }
    }
    return nullNumber;
}

// The body of every row callback. Nothing may unwind through SQLite's C frames, so a
// failed allocation stops the statement instead.
template <typename T, size_t N>
int appendRow(DataManager::List<T>& list, const Field<T> (&fields)[N], int count, char** values, char** names,
              const char* table, std::vector<std::string>& nullCells) {
    try {
        // The record joins the list only once it is filled, so an exception on the way frees it
        // and leaves no partial row behind.
        auto record = std::make_unique<T>();
        if (const char* column = fillRecord(*record, fields, count, values, names)) {
            // The record is not in the list yet, hence the + 1: the first row is "row 1", the same
            // numbering the data check uses. The key is taken after filling, so it shows the
            // values as read.
            nullCells.push_back("table " + std::string(table) + ", row " + std::to_string(list.size() + 1) +
                                " (" + rowKey(*record) + "): " + column + " is NULL");
        }
        list.push_back(std::move(record));
        return 0;
    } catch (const std::bad_alloc&) {
        eng::logError("master data: out of memory while reading a row");
        // A non-zero answer makes sqlite3_exec abort the statement. load() then logs a warning and
        // keeps the rows read so far.
        return 1;
    }
}

const Field<DGrow> kGrowFields[] = {
    {"level", &DGrow::level, nullptr}, {"exp", &DGrow::exp, nullptr},   {"look", &DGrow::look, nullptr},
    {"title", nullptr, &DGrow::title}, {"path", nullptr, &DGrow::path},
};

// Filled from the table called "girl" in the database.
const Field<DMirel> kMirelFields[] = {
    {"look", &DMirel::look, nullptr},
    {"name", nullptr, &DMirel::name},
    {"detail", nullptr, &DMirel::detail},
};

const Field<DTrap> kTrapFields[] = {
    {"id", &DTrap::id, nullptr},         {"name", nullptr, &DTrap::name},
    {"detail", nullptr, &DTrap::detail}, {"open", &DTrap::open, nullptr},
    {"price", &DTrap::price, nullptr},   {"duration", &DTrap::duration, nullptr},
};

const Field<DOldboy> kOldboyFields[] = {
    {"id", &DOldboy::id, nullptr},
    {"name", nullptr, &DOldboy::name},
    {"detail", nullptr, &DOldboy::detail},
};

const Field<DZombie> kZombieFields[] = {
    {"id", &DZombie::id, nullptr},
    {"name", nullptr, &DZombie::name},
    {"detail", nullptr, &DZombie::detail},
};

const Field<DBootstrap> kBootstrapFields[] = {
    {"trap_id", &DBootstrap::trap_id, nullptr},
    {"oldboy_id", &DBootstrap::oldboy_id, nullptr},
    {"zombie_id", &DBootstrap::zombie_id, nullptr},
    {"rate", &DBootstrap::rate, nullptr},
    {"open", &DBootstrap::open, nullptr},
    {"max", &DBootstrap::max, nullptr},
    {"duration", &DBootstrap::duration, nullptr},
    {"point", &DBootstrap::point, nullptr},
    {"exp", &DBootstrap::exp, nullptr},
};

// The key column is passed as a member pointer, so one linear search serves every table with a
// single int key.
template <typename T>
const T* findFirst(const DataManager::List<T>& list, int T::*key, int value) {
    for (const auto& record : list) {
        if (record.get()->*key == value) {
            return record.get();
        }
    }
    return nullptr;
}

}  // namespace

// These overloads sit outside the unnamed namespace because the data check names its rows with
// them too.
std::string rowKey(const DGrow& r) {
    return "level " + std::to_string(r.level);
}
std::string rowKey(const DMirel& r) {
    return "look " + std::to_string(r.look);
}
std::string rowKey(const DTrap& r) {
    return "id " + std::to_string(r.id);
}
std::string rowKey(const DOldboy& r) {
    return "id " + std::to_string(r.id);
}
std::string rowKey(const DZombie& r) {
    return "id " + std::to_string(r.id);
}
// Uses the same three ids that the exact fetchBootstrap compares.
std::string rowKey(const DBootstrap& r) {
    return "trap_id " + std::to_string(r.trap_id) + ", oldboy_id " + std::to_string(r.oldboy_id) +
           ", zombie_id " + std::to_string(r.zombie_id);
}

// Made on the first call; nothing in the class deletes it.
DataManager* DataManager::getInstance() {
    if (instance == nullptr) {
        instance = new DataManager();
    }
    return instance;
}

std::string DataManager::setupDBFilePath(const std::string& resourcePath, const std::string& fileName) {
    eng::FileUtils& files = eng::FileUtils::getInstance();
    // The name is appended as it is, so the writable path has to end with a separator.
    const std::string destination = files.getWritablePath() + fileName;
    // FileUtils logs the missing resource itself.
    const auto data = files.getDataFromFile(resourcePath);
    if (!data) {
        return "";
    }
    if (!files.writeDataToFile(*data, destination)) {
        eng::logError("master data: cannot write %s", destination.c_str());
        return "";
    }
    return destination;
}

bool DataManager::load() {
    const std::string path = setupDBFilePath("db/mirel.db", "mirel.db");
    if (path.empty()) {
        return false;
    }
    sqlite3* db = nullptr;
    // Without the create flag a missing file is an error here, not a new empty database.
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        // After a failed open SQLite normally still provides a handle that holds the message; it
        // is null only when the handle itself could not be allocated. The message must be read
        // before the close below, which is needed even after a failure and accepts null.
        eng::logError("master data: cannot open %s: %s", path.c_str(),
                      db != nullptr ? sqlite3_errmsg(db) : "out of memory");
        sqlite3_close(db);
        return false;
    }
    // A second launch in the same process (the logo scene runs again) reads the tables anew
    // instead of adding a second copy of every row.
    growList.clear();
    // The lists are emptied only after the copy has opened, so a load that fails earlier keeps the
    // previous rows. Clearing destroys the records, so pointers fetched before a second load must
    // not be used after it.
    mirelList.clear();
    trapList.clear();
    oldboyList.clear();
    zombieList.clear();
    bootstrapList.clear();

    struct Query {
        const char* sql;
        int (*callback)(void*, int, char**, char**);
    };
    // The sort orders are relied on elsewhere: the growth check expects level i + 1 at index i,
    // and getTrapList gives traps by opening level, then by id.
    static constexpr Query kQueries[] = {
        {"select * from grow order by level asc", &DataManager::grow_callback},
        {"select * from girl order by look asc", &DataManager::girl_callback},
        {"select * from trap order by open asc, id asc", &DataManager::trap_callback},
        {"select * from oldboy order by id asc", &DataManager::oldboy_callback},
        {"select * from zombie order by sort asc, id asc", &DataManager::zombie_callback},
        {"select * from bootstrap order by trap_id asc, oldboy_id asc, zombie_id asc",
         &DataManager::bootstrap_callback},
    };
    // A failed statement only leaves its list short; the others still load.
    for (const Query& query : kQueries) {
        char* error = nullptr;
        // The fourth argument reaches each callback as its void pointer, which is why they can
        // cast it back to DataManager.
        if (sqlite3_exec(db, query.sql, query.callback, this, &error) != SQLITE_OK) {
            eng::logWarning("master data: \"%s\" failed: %s", query.sql,
                            error != nullptr ? error : "unknown error");
        }
        // SQLite allocates the message, so its own free function must release it; after a success
        // the pointer is null and this does nothing.
        sqlite3_free(error);
    }
    sqlite3_close(db);
    // True means only that the database was opened. Missing growth or trap rows come to light in
    // checkMasterData.
    return true;
}

const DGrow* DataManager::fetchGrow(int level) const {
    return findFirst(growList, &DGrow::level, level);
}

const DMirel* DataManager::fetchMirel(int look) const {
    return findFirst(mirelList, &DMirel::look, look);
}

const DTrap* DataManager::fetchTrap(int id) const {
    return findFirst(trapList, &DTrap::id, id);
}

const DOldboy* DataManager::fetchOldboy(int id) const {
    return findFirst(oldboyList, &DOldboy::id, id);
}

const DZombie* DataManager::fetchZombie(int id) const {
    return findFirst(zombieList, &DZombie::id, id);
}

const DBootstrap* DataManager::fetchBootstrap(int trap_id, int oldboy_id, int zombie_id) const {
    for (const auto& row : bootstrapList) {
        if (row->trap_id == trap_id && row->oldboy_id == oldboy_id && row->zombie_id == zombie_id) {
            return row.get();
        }
    }
    return nullptr;
}

// The limit is inclusive: at level 5 a row with open 5 is returned and one with open 6 is not. An
// empty result means nothing can be drawn.
std::vector<const DBootstrap*> DataManager::fetchBootstrap(int trap_id, int level) const {
    std::vector<const DBootstrap*> rows;
    for (const auto& row : bootstrapList) {
        if (row->trap_id == trap_id && row->open <= level) {
            rows.push_back(row.get());
        }
    }
    return rows;
}

// Like the five callbacks after it, runs once per row and answers 0 to go on, or 1 to stop when
// memory runs out.
int DataManager::grow_callback(void* manager, int count, char** values, char** names) {
    auto* self = static_cast<DataManager*>(manager);
    return appendRow(self->growList, kGrowFields, count, values, names, "grow", self->nullCells);
}

int DataManager::girl_callback(void* manager, int count, char** values, char** names) {
    auto* self = static_cast<DataManager*>(manager);
    return appendRow(self->mirelList, kMirelFields, count, values, names, "girl", self->nullCells);
}

int DataManager::trap_callback(void* manager, int count, char** values, char** names) {
    auto* self = static_cast<DataManager*>(manager);
    return appendRow(self->trapList, kTrapFields, count, values, names, "trap", self->nullCells);
}

int DataManager::oldboy_callback(void* manager, int count, char** values, char** names) {
    auto* self = static_cast<DataManager*>(manager);
    return appendRow(self->oldboyList, kOldboyFields, count, values, names, "oldboy", self->nullCells);
}

int DataManager::zombie_callback(void* manager, int count, char** values, char** names) {
    auto* self = static_cast<DataManager*>(manager);
    return appendRow(self->zombieList, kZombieFields, count, values, names, "zombie", self->nullCells);
}

int DataManager::bootstrap_callback(void* manager, int count, char** values, char** names) {
    auto* self = static_cast<DataManager*>(manager);
    return appendRow(self->bootstrapList, kBootstrapFields, count, values, names, "bootstrap",
                     self->nullCells);
}
