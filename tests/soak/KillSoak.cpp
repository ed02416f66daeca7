// Kills the headless game with SIGKILL at random moments of runs that commit often
// (start-up, background, foreground) and checks the data directory after each kill:
// the store opens, the record in it is valid, and the launch counter never goes back.
//
// usage: mirel_kill_soak --game PATH [--kills N] [--seed S] [--data-dir DIR]
#include "app/svd/AppSvd.h"
#include "framework/svd/Svd.h"

#include <sqlite3.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <fcntl.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using app::svd::AppSvd;

// Command line values. An empty game path or a kill count of zero or less ends in the usage text,
// and an empty dataDir makes main create a temporary directory.
struct Options {
    std::string game;
    int kills = 1000;
    unsigned seed = 1;
    std::string dataDir;
};

// What the store holds after a kill.
struct Found {
    // Stays false until quick_check has passed, so a file that opens but has damaged pages counts
    // as broken too.
    bool opens = false;
    bool hasRecord = false;
    bool valid = false;
    int32_t bootCount = 0;
    std::string problem;
};

int32_t bootCountOf(const std::vector<uint8_t>& record) {
    // Copied with memcpy because the byte buffer promises no alignment for an int32_t. The record
    // must reach past the field, so inspect calls this only after CheckData has accepted it.
    int32_t v = 0;
    std::memcpy(&v, record.data() + offsetof(app::svd::SvdData, bootCount), sizeof v);
    return v;
}

// Reads the store as the sqlite3 tool would, read-only, so the check changes nothing.
Found inspect(const std::string& dir) {
    Found found;
    const std::string path = dir + "/store.db";
    if (!std::filesystem::exists(path)) {
        found.opens = true;  // killed before the first write: nothing to lose yet
        return found;
    }
    sqlite3* db = nullptr;
    // Write access lets SQLite roll back a journal that the killed process left behind. Without
    // the CREATE flag a missing file is an error and not a new, empty store.
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        found.problem = std::string("open: ") + sqlite3_errmsg(db);
        // SQLite usually hands out a handle even when opening fails, and it must still be closed.
        // The message belongs to that handle, so it is copied first.
        sqlite3_close(db);
        return found;
    }
    sqlite3_stmt* check = nullptr;
    // A sound database gives a single row with the text "ok". The order of the conditions matters:
    // a step needs a prepared statement, and the column text needs a row.
    if (sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &check, nullptr) != SQLITE_OK ||
        sqlite3_step(check) != SQLITE_ROW ||
        std::strcmp(reinterpret_cast<const char*>(sqlite3_column_text(check, 0)), "ok") != 0) {
        found.problem = std::string("quick_check: ") + sqlite3_errmsg(db);
        sqlite3_finalize(check);
        sqlite3_close(db);
        return found;
    }
    sqlite3_finalize(check);
    found.opens = true;
    // The first record found sets the launch counter; a second one can only turn the result
    // invalid. With both keys present the counter therefore comes from KEY, and with KEY absent
    // from KEY_W.
    for (const char* key : {AppSvd::KEY, AppSvd::KEY_W}) {
        sqlite3_stmt* select = nullptr;
        // If the kill came before the table existed, prepare leaves the statement null, the step
        // gives no row, and the key counts as absent.
        sqlite3_prepare_v2(db, "SELECT value FROM kv WHERE key=?1", -1, &select, nullptr);
        sqlite3_bind_text(select, 1, key, -1, SQLITE_STATIC);
        if (sqlite3_step(select) == SQLITE_ROW) {
            const auto* bytes = static_cast<const uint8_t*>(sqlite3_column_blob(select, 0));
            // The blob pointer is valid only until the statement is stepped or finalized, hence
            // the copy.
            std::vector<uint8_t> record(bytes, bytes + sqlite3_column_bytes(select, 0));
            const int code = ruk::svd::Svd::CheckData(record.data(), record.size(), AppSvd::DATA_VERSION,
                                                      AppSvd::DATA_SIZE);
            if (!found.hasRecord) {
                found.hasRecord = true;
                found.valid = code == ruk::svd::Svd::RESULT_VALID;
                if (found.valid)
                    found.bootCount = bootCountOf(record);
                else
                    found.problem =
                        std::string("record under ") + key + " fails its check: " + std::to_string(code);
            } else if (code != ruk::svd::Svd::RESULT_VALID) {
                found.valid = false;
                found.problem =
                    std::string("record under ") + key + " fails its check: " + std::to_string(code);
            }
        }
        sqlite3_finalize(select);
    }
    sqlite3_close(db);
    return found;
}

pid_t launch(const Options& options, bool background) {
    // Built before the fork, so the child only has to collect pointers into these strings. The
    // caller must wait for the returned process.
    std::vector<std::string> args = {options.game, "--headless",    "--seconds",      "2",
                                     "--data-dir", options.dataDir, "--version-host", "127.0.0.1:9"};
    if (background) {
        for (const char* a : {"--background-at", "0.8", "--foreground-at", "1.0"}) args.emplace_back(a);
    }
    const pid_t pid = fork();
    if (pid == 0) {
        const int null = ::open("/dev/null", O_WRONLY);
        dup2(null, 1);
        dup2(null, 2);
        std::vector<char*> argv;
        // The pointers refer to the strings in args, which live until execv replaces the process.
        // execv also needs the closing null.
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        // Reached only when execv fails. _exit skips the exit handlers and stdio buffers inherited
        // from the parent, and the nonzero code makes timeOneRun stop the soak.
        _exit(127);
    }
    return pid;
}

// Real time of one whole run, so the kills spread over all of it.
double timeOneRun(const Options& options) {
    const auto start = Clock::now();
    const pid_t pid = launch(options, true);
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "a whole run of %s failed (status %d)\n", options.game.c_str(), status);
        std::exit(2);
    }
    return std::chrono::duration<double>(Clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    // Arguments are read in pairs, so a last flag without a value is ignored, as is an unknown
    // flag together with its value.
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string flag = argv[i];
        if (flag == "--game")
            options.game = argv[i + 1];
        else if (flag == "--kills")
            options.kills = std::atoi(argv[i + 1]);
        else if (flag == "--seed")
            options.seed = static_cast<unsigned>(std::strtoul(argv[i + 1], nullptr, 10));
        else if (flag == "--data-dir")
            options.dataDir = argv[i + 1];
    }
    if (options.game.empty() || options.kills <= 0) {
        std::fprintf(stderr, "usage: %s --game PATH [--kills N] [--seed S] [--data-dir DIR]\n", argv[0]);
        return 2;
    }
    // Remembered because only a directory made here is deleted at the end; one given by the caller
    // is kept.
    const bool ownDir = options.dataDir.empty();
    if (ownDir) {
        std::string pattern = (std::filesystem::temp_directory_path() / "mirel-soak-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) return 2;
        options.dataDir = pattern;
    }

    std::mt19937 random(options.seed);
    // Besides the timing, this uninterrupted run shows that the game works at all, and it comes
    // before the starting counter is read.
    const double whole = timeOneRun(options);
    std::uniform_real_distribution<double> moment(0.0, whole);
    int32_t highest = inspect(options.dataDir).bootCount;
    int validAfter = 0, emptyAfter = 0, regressions = 0, broken = 0, finished = 0;
    for (int kill = 0; kill < options.kills; ++kill) {
        // The seed fixes the sequence of draws, but the moments scale with the measured run: a
        // draw at a quarter of a 2.4 s run kills after 0.6 s.
        const pid_t pid = launch(options, random() % 2 == 0);
        std::this_thread::sleep_for(std::chrono::duration<double>(moment(random)));
        ::kill(pid, SIGKILL);
        int status = 0;
        // The store may be inspected only once the process is gone. A run that ended early stays a
        // zombie until this call, so its pid cannot have passed to another process.
        waitpid(pid, &status, 0);
        if (WIFEXITED(status)) ++finished;  // it ended before the kill came

        const Found found = inspect(options.dataDir);
        if (!found.opens || (found.hasRecord && !found.valid)) {
            ++broken;
            std::fprintf(stderr, "kill %d: %s\n", kill, found.problem.c_str());
            continue;
        }
        if (!found.hasRecord) {
            ++emptyAfter;
            continue;
        }
        ++validAfter;
        // An equal counter is fine: the kill may have come before the launch was counted.
        if (found.bootCount < highest) {
            ++regressions;
            std::fprintf(stderr, "kill %d: launch counter went back from %d to %d\n", kill, highest,
                         found.bootCount);
        }
        // Keeps the maximum even after a regression. If 7 falls to 6, the next runs are still
        // measured against 7.
        highest = std::max(highest, found.bootCount);
    }
    // Whatever the kills left behind (a lock, a journal), the next launch plays and counts on.
    timeOneRun(options);
    const Found after = inspect(options.dataDir);
    // Exactly one more is required: with 812 as the highest counter seen, the undisturbed launch
    // must leave 813.
    const bool countsOn = after.valid && after.bootCount == highest + 1;
    std::printf(
        "kills %d (runs that ended first %d), valid records after %d, no record yet %d, broken stores %d, "
        "counter regressions %d, launches counted %d, next launch %s, one run %.2f s\n",
        options.kills, finished, validAfter, emptyAfter, broken, regressions, highest,
        countsOn ? "counts on" : "does not count on", whole);
    if (ownDir) std::filesystem::remove_all(options.dataDir);
    // Exit code 0 means all checks held and 1 that one failed; 2 is used for wrong arguments or a
    // run that could not be set up.
    return broken == 0 && regressions == 0 && countsOn ? 0 : 1;
}
