// Kills the headless game with SIGKILL at random moments and checks the data directory
// after each kill: the store opens, both keys hold one and the same valid record, and
// nothing in it goes back (the save and launch counters, the heroine's progress, the
// tutorial step). Two phases: runs of start-up that go to the background and back, then
// runs of the built-in player at play (tutorial, street, commits on the writer thread),
// each going on from where the last one was killed.
//
// usage: mirel_kill_soak --game PATH [--kills N] [--play-kills N] [--seed S] [--data-dir DIR]
#include "app/svd/AppSvd.h"
#include "framework/svd/Svd.h"

#include <fcntl.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using app::svd::AppSvd;

struct Options {
    std::string game;
    int kills = 1000;
    int playKills = -1;  // as many as --kills unless given
    unsigned seed = 1;
    std::string dataDir;
};

// What must never go back, in the order compared. A clear starts the heroine again at
// level 1, so her progress counts clears first.
struct Progress {
    int32_t saveCount = 0;
    int32_t bootCount = 0;
    int32_t clears = 0;
    int32_t level = 0;
    int32_t exp = 0;
    int32_t tutorial = 0;
};

// What the store holds after a kill.
struct Found {
    bool opens = false;
    bool hasRecord = false;
    bool valid = false;
    Progress progress;
    std::string problem;
};

int32_t wordOf(const std::vector<uint8_t>& record, size_t offset) {
    int32_t v = 0;
    std::memcpy(&v, record.data() + offset, sizeof v);
    return v;
}

Progress progressOf(const std::vector<uint8_t>& record) {
    using app::svd::SvdData;
    const size_t girl = offsetof(SvdData, girl);
    return Progress{
        wordOf(record, offsetof(SvdData, header) + offsetof(ruk::svd::Svd::SVD_HEADER, saveCount)),
        wordOf(record, offsetof(SvdData, bootCount)),
        wordOf(record, girl + offsetof(MirelState, clearCount)),
        wordOf(record, girl + offsetof(MirelState, level)),
        wordOf(record, girl + offsetof(MirelState, exp)),
        wordOf(record, offsetof(SvdData, tutorial))};
}

// Empty when `now` holds everything `before` held; else what went back.
std::string wentBack(const Progress& before, const Progress& now) {
    std::string back;
    const auto check = [&](const char* what, int32_t was, int32_t is) {
        if (is < was)
            back += std::string(back.empty() ? "" : ", ") + what + " " + std::to_string(was) + " -> " +
                    std::to_string(is);
    };
    check("save counter", before.saveCount, now.saveCount);
    check("launch counter", before.bootCount, now.bootCount);
    check("tutorial step", before.tutorial, now.tutorial);
    const auto heroine = [](const Progress& p) { return std::make_tuple(p.clears, p.level, p.exp); };
    if (heroine(now) < heroine(before)) {
        back += std::string(back.empty() ? "" : ", ") + "heroine (clears, level, exp) (" +
                std::to_string(before.clears) + ", " + std::to_string(before.level) + ", " +
                std::to_string(before.exp) + ") -> (" + std::to_string(now.clears) + ", " +
                std::to_string(now.level) + ", " + std::to_string(now.exp) + ")";
    }
    return back;
}

// Field by field, the larger: what the next record must hold at least.
Progress highest(const Progress& a, const Progress& b) {
    const bool heroineB =
        std::make_tuple(b.clears, b.level, b.exp) > std::make_tuple(a.clears, a.level, a.exp);
    return Progress{std::max(a.saveCount, b.saveCount), std::max(a.bootCount, b.bootCount),
                    heroineB ? b.clears : a.clears,     heroineB ? b.level : a.level,
                    heroineB ? b.exp : a.exp,           std::max(a.tutorial, b.tutorial)};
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
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        found.problem = std::string("open: ") + sqlite3_errmsg(db);
        sqlite3_close(db);
        return found;
    }
    sqlite3_stmt* check = nullptr;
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
    std::vector<std::vector<uint8_t>> records;
    for (const char* key : {AppSvd::KEY, AppSvd::KEY_W}) {
        sqlite3_stmt* select = nullptr;
        sqlite3_prepare_v2(db, "SELECT value FROM kv WHERE key=?1", -1, &select, nullptr);
        sqlite3_bind_text(select, 1, key, -1, SQLITE_STATIC);
        if (sqlite3_step(select) == SQLITE_ROW) {
            const auto* bytes = static_cast<const uint8_t*>(sqlite3_column_blob(select, 0));
            std::vector<uint8_t> record(bytes, bytes + sqlite3_column_bytes(select, 0));
            const int code = ruk::svd::Svd::CheckData(record.data(), record.size(), AppSvd::DATA_VERSION,
                                                      AppSvd::DATA_SIZE);
            if (code != ruk::svd::Svd::RESULT_VALID && found.problem.empty())
                found.problem =
                    std::string("record under ") + key + " fails its check: " + std::to_string(code);
            records.push_back(std::move(record));
        }
        sqlite3_finalize(select);
    }
    found.hasRecord = !records.empty();
    if (found.hasRecord && found.problem.empty()) {
        // Both keys are written in one transaction: one without the other, or two different
        // records, is a torn commit.
        if (records.size() != 2 || records[0] != records[1])
            found.problem = "the two keys do not hold the same record";
        else
            found.progress = progressOf(records[0]);
    }
    found.valid = found.hasRecord && found.problem.empty();
    sqlite3_close(db);
    return found;
}

enum class Run {
    StartUp,            // 2 s of start-up
    StartUpBackground,  // the same, going to the background and back on the way
    Play,               // the built-in player, 20 minutes of play on from the stored game
};

pid_t launch(const Options& options, Run run, unsigned seed) {
    std::vector<std::string> args = {options.game,     "--headless",  "--data-dir", options.dataDir,
                                     "--version-host", "127.0.0.1:9", "--seed",     std::to_string(seed)};
    if (run == Run::Play) {
        for (const char* a : {"--autoplay", "--seconds", "1200"}) args.emplace_back(a);
    } else {
        for (const char* a : {"--seconds", "2"}) args.emplace_back(a);
    }
    if (run == Run::StartUpBackground) {
        for (const char* a : {"--background-at", "0.8", "--foreground-at", "1.0"}) args.emplace_back(a);
    }
    const pid_t pid = fork();
    if (pid == 0) {
        const int null = ::open("/dev/null", O_WRONLY);
        dup2(null, 1);
        dup2(null, 2);
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    return pid;
}

// Real time of one whole run, so the kills spread over all of it.
double timeOneRun(const Options& options, Run run) {
    const auto start = Clock::now();
    const pid_t pid = launch(options, run, 1);
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "a whole run of %s failed (status %d)\n", options.game.c_str(), status);
        std::exit(2);
    }
    return std::chrono::duration<double>(Clock::now() - start).count();
}

struct Tally {
    int kills = 0, finished = 0, validAfter = 0, emptyAfter = 0, broken = 0, regressions = 0;
};

// Kills `count` runs of one kind at random moments of them, checking the store after each.
Tally soak(const Options& options, Run run, int count, std::mt19937& random, Progress& best) {
    const double whole = timeOneRun(options, run);
    std::uniform_real_distribution<double> moment(0.0, whole);
    Tally tally;
    for (int kill = 0; kill < count; ++kill) {
        const Run kind = run == Run::Play ? run : (random() % 2 == 0 ? Run::StartUpBackground : Run::StartUp);
        const pid_t pid = launch(options, kind, random());
        std::this_thread::sleep_for(std::chrono::duration<double>(moment(random)));
        ::kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        ++tally.kills;
        if (WIFEXITED(status)) ++tally.finished;  // it ended before the kill came

        const Found found = inspect(options.dataDir);
        if (!found.opens || (found.hasRecord && !found.valid)) {
            ++tally.broken;
            std::fprintf(stderr, "kill %d: %s\n", kill, found.problem.c_str());
            continue;
        }
        if (!found.hasRecord) {
            ++tally.emptyAfter;
            continue;
        }
        ++tally.validAfter;
        if (const std::string back = wentBack(best, found.progress); !back.empty()) {
            ++tally.regressions;
            std::fprintf(stderr, "kill %d: went back: %s\n", kill, back.c_str());
        }
        best = highest(best, found.progress);
    }
    return tally;
}

void print(const char* phase, const Tally& t) {
    std::printf(
        "%s: kills %d (runs that ended first %d), valid records after %d, no record yet %d, "
        "broken stores %d, regressions %d\n",
        phase, t.kills, t.finished, t.validAfter, t.emptyAfter, t.broken, t.regressions);
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string flag = argv[i];
        if (flag == "--game")
            options.game = argv[i + 1];
        else if (flag == "--kills")
            options.kills = std::atoi(argv[i + 1]);
        else if (flag == "--play-kills")
            options.playKills = std::atoi(argv[i + 1]);
        else if (flag == "--seed")
            options.seed = static_cast<unsigned>(std::strtoul(argv[i + 1], nullptr, 10));
        else if (flag == "--data-dir")
            options.dataDir = argv[i + 1];
    }
    if (options.playKills < 0) options.playKills = options.kills;
    if (options.game.empty() || options.kills < 0 || options.kills + options.playKills <= 0) {
        std::fprintf(stderr,
                     "usage: %s --game PATH [--kills N] [--play-kills N] [--seed S] [--data-dir DIR]\n",
                     argv[0]);
        return 2;
    }
    const bool ownDir = options.dataDir.empty();
    if (ownDir) {
        std::string pattern = (std::filesystem::temp_directory_path() / "mirel-soak-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) return 2;
        options.dataDir = pattern;
    }

    std::mt19937 random(options.seed);
    Progress best = inspect(options.dataDir).progress;
    const Tally startUp = soak(options, Run::StartUp, options.kills, random, best);
    const Tally play = soak(options, Run::Play, options.playKills, random, best);
    // Whatever the kills left behind (a lock, a journal), the next launch plays and counts on.
    timeOneRun(options, Run::StartUp);
    const Found after = inspect(options.dataDir);
    const bool countsOn = after.valid && after.progress.bootCount == best.bootCount + 1;
    print("start-up", startUp);
    print("in play", play);
    std::printf(
        "launches counted %d, saves %d, clears %d, heroine level %d, tutorial step %d, next launch %s\n",
        best.bootCount, best.saveCount, best.clears, best.level, best.tutorial,
        countsOn ? "counts on" : "does not count on");
    if (ownDir) std::filesystem::remove_all(options.dataDir);
    const bool clean = startUp.broken + play.broken == 0 && startUp.regressions + play.regressions == 0;
    return clean && countsOn ? 0 : 1;
}
