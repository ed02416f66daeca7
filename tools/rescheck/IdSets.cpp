/*
 * Supplies the lists of ids that a name, a range or a comma list stands for. The named sets are
 * filled either with fixed numbers or by running one query per set on a SQLite file, and both ways
 * use the same names. Lookups then work on the stored strings without the database.
 */
#include "tools/rescheck/IdSets.h"

#include <sqlite3.h>

#include <charconv>
#include <set>

namespace rescheck {
namespace {

std::vector<std::string> range(int first, int last) {
    std::vector<std::string> out;
    for (int i = first; i <= last; ++i) out.push_back(std::to_string(i));
    return out;
}

// The queries mirror what the game looks up: every look, kind and trap the master data lists.
struct NamedQuery {
    const char* name;
    const char* sql;
};
// The names must match the keys in defaults(), or a set would exist with one source and not the
// other. Episodes follow level order and, having no distinct, may repeat a path.
constexpr NamedQuery kQueries[] = {
    {"looks", "select distinct look from girl order by look"},
    {"oldboys", "select distinct id from oldboy order by id"},
    {"zombies", "select distinct id from zombie order by id"},
    {"traps", "select distinct id from trap where id between 1 and 19 order by id"},
    {"episodes", "select distinct path from grow where path is not null and path <> '' order by level"},
};

// Takes the first column as text and skips nulls. The error message is fetched before the
// statement is finalized, while it still belongs to the failed step.
bool collect(sqlite3* db, const char* sql, std::vector<std::string>& out, std::string& error) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK) {
        error = sqlite3_errmsg(db);
        return false;
    }
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(stmt, 0);
        if (text) out.emplace_back(reinterpret_cast<const char*>(text));
    }
    if (rc != SQLITE_DONE) error = sqlite3_errmsg(db);
    sqlite3_finalize(stmt);
    return rc == SQLITE_DONE;
}

// The whole string must be a number: "12" gives 12, while "12a" and an empty string give nothing.
std::optional<int> toInt(const std::string& s) {
    int v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return v;
}

}  // namespace

IdSets IdSets::defaults() {
    IdSets sets;
    sets.m_sets["looks"] = range(1, 3);
    sets.m_sets["oldboys"] = range(1, 13);
    sets.m_sets["zombies"] = range(1, 36);
    sets.m_sets["traps"] = range(1, 19);
    sets.m_sets["episodes"] = {};
    sets.m_source = "the fixed ids (no master data built)";
    return sets;
}

std::optional<IdSets> IdSets::fromDatabase(const std::string& path, std::string& error) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        error = db ? sqlite3_errmsg(db) : "cannot open";
        // SQLite usually hands out a handle even when opening fails, so it has to be closed here
        // too; closing null is harmless.
        sqlite3_close(db);
        return std::nullopt;
    }
    IdSets sets;
    for (const NamedQuery& q : kQueries) {
        std::vector<std::string> values;
        if (!collect(db, q.sql, values, error)) {
            error = std::string(q.name) + ": " + error;
            sqlite3_close(db);
            return std::nullopt;
        }
        sets.m_sets[q.name] = std::move(values);
    }
    sqlite3_close(db);
    sets.m_source = "the master data " + path;
    return sets;
}

std::optional<std::vector<std::string>> IdSets::values(const std::string& ids) const {
    // Stored names win over the inline forms. A known but empty set, such as the default episodes,
    // gives an empty list and not nothing.
    if (auto it = m_sets.find(ids); it != m_sets.end()) return it->second;
    if (ids.empty()) return std::nullopt;
    // "1-3" gives 1, 2, 3, and "3-1" is refused. "1-3,5" is refused as well, because its left side
    // is a number but "3,5" is not. With no number on either side, as in "a-b,c", the text is read
    // as a list.
    if (auto dash = ids.find('-'); dash != std::string::npos && dash > 0) {
        auto first = toInt(ids.substr(0, dash));
        auto last = toInt(ids.substr(dash + 1));
        if (first && last && *first <= *last) return range(*first, *last);
        if (first || last) return std::nullopt;  // looked like a range but is not one
    }
    if (ids.find(',') == std::string::npos) return std::nullopt;  // an unknown set name
    std::vector<std::string> out;
    std::set<std::string> seen;
    size_t start = 0;
    // The bound includes the end so that a trailing comma is noticed: "a," yields an empty second
    // item and is refused. "a,b,a" gives a, b, keeping first-seen order.
    while (start <= ids.size()) {
        size_t comma = ids.find(',', start);
        std::string item = ids.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        if (item.empty()) return std::nullopt;
        if (seen.insert(item).second) out.push_back(item);
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return out;
}

}  // namespace rescheck
