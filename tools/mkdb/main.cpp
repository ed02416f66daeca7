// mkdb SOURCE.sql OUTPUT.db
// Builds a fresh SQLite database from an SQL script. The output appears complete or not
// at all: the script runs into a temporary file in one transaction, which is then
// renamed over the output.
#include <sqlite3.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <system_error>

namespace fs = std::filesystem;

namespace {

std::optional<std::string> readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) {
        return std::nullopt;
    }
    return text.str();
}

bool exec(sqlite3* db, const char* sql, const fs::path& source) {
    char* error = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        std::fprintf(stderr, "mkdb: %s: %s\n", source.c_str(), error != nullptr ? error : sqlite3_errmsg(db));
        sqlite3_free(error);
        return false;
    }
    return true;
}

bool build(const std::string& script, const fs::path& source, const fs::path& target) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(target.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
        std::fprintf(stderr, "mkdb: cannot create %s: %s\n", target.c_str(),
                     db != nullptr ? sqlite3_errmsg(db) : "out of memory");
        sqlite3_close(db);
        return false;
    }
    // One transaction: a broken script leaves nothing half-built behind.
    const bool ok =
        exec(db, "begin", source) && exec(db, script.c_str(), source) && exec(db, "commit", source);
    if (sqlite3_close(db) != SQLITE_OK) {
        std::fprintf(stderr, "mkdb: cannot close %s\n", target.c_str());
        return false;
    }
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: mkdb SOURCE.sql OUTPUT.db\n");
        return 2;
    }
    const fs::path source = argv[1];
    const fs::path output = argv[2];
    const auto script = readFile(source);
    if (!script) {
        std::fprintf(stderr, "mkdb: cannot read %s\n", source.c_str());
        return 1;
    }

    std::error_code error;
    if (output.has_parent_path()) {
        fs::create_directories(output.parent_path(), error);
        if (error) {
            std::fprintf(stderr, "mkdb: cannot create %s: %s\n", output.parent_path().c_str(),
                         error.message().c_str());
            return 1;
        }
    }
    fs::path temp = output;
    temp += ".tmp";
    fs::path journal = temp;
    journal += "-journal";
    // Leftovers of an interrupted run must not be taken for part of the new database.
    fs::remove(temp, error);
    fs::remove(journal, error);

    if (!build(*script, source, temp)) {
        fs::remove(temp, error);
        return 1;
    }
    fs::rename(temp, output, error);
    if (error) {
        std::fprintf(stderr, "mkdb: cannot rename %s to %s: %s\n", temp.c_str(), output.c_str(),
                     error.message().c_str());
        fs::remove(temp, error);
        return 1;
    }
    return 0;
}
