// Whole runs of the game as a player meets it. Prints, as medians of five runs (MIREL_BENCH_RUNS
// changes the count), each beside its target:
// - time to first frame: process start to the first frame, headless (target 30 ms), and in the
//   window where a display exists (target 130 ms); the figures include the process's exit, so
//   they are upper bounds;
// - the window at the title, with the renderer it picks, the GL one and the software one: cores used
//   (target 0.3) and resident memory (target 150 MB), where a display exists;
// - a first clear autoplayed from a fresh game (seeds 1 to 5): update frames over 16.7 ms
//   (target 0), peak resident memory (target 100 MB), real seconds and frames per second.
#include <fcntl.h>
#include <rapidjson/document.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Wall seconds of one run of the program; negative when it failed.
double timed(const std::string& args) {
    const std::string command = std::string(MIREL_PROGRAM) + " " + args + " >/dev/null 2>&1";
    const auto started = std::chrono::steady_clock::now();
    const int status = std::system(command.c_str());
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? seconds : -1.0;
}

double median(std::vector<double> values) {
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

rapidjson::Document readReport(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    rapidjson::Document doc;
    doc.Parse(text.str().c_str());
    return doc;
}

// CPU seconds (user and system) the process has used so far; negative when it is gone.
double cpuSeconds(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const size_t close = text.rfind(')');
    if (close == std::string::npos) return -1.0;
    std::istringstream fields(text.substr(close + 2));
    std::string field;
    double ticks = 0;
    for (int i = 3; fields >> field; ++i) {
        if (i == 14 || i == 15) ticks += std::stod(field);
        if (i == 15) break;
    }
    return ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
}

double residentMegabytes(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    }
    return -1.0;
}

struct TitleLoad {
    double cores = -1.0;
    double residentMb = -1.0;
};

// The window left at the title: what it costs between its 3rd and its 8th second.
TitleLoad windowAtTheTitle(const fs::path& data, const char* renderDriver) {
    std::fflush(stdout);  // or the child would print it again
    const pid_t pid = fork();
    if (pid == 0) {
        if (renderDriver != nullptr) setenv("SDL_RENDER_DRIVER", renderDriver, 1);
        const std::string dir = data.string();
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, 1);
        dup2(null, 2);
        execl(MIREL_PROGRAM, MIREL_PROGRAM, "--data-dir", dir.c_str(), "--version-host", "127.0.0.1:9",
              static_cast<char*>(nullptr));
        _exit(127);
    }
    TitleLoad load;
    std::this_thread::sleep_for(std::chrono::seconds(3));
    const double before = cpuSeconds(pid);
    const auto started = std::chrono::steady_clock::now();
    std::this_thread::sleep_for(std::chrono::seconds(5));
    const double after = cpuSeconds(pid);
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    if (before >= 0 && after >= 0) load = TitleLoad{(after - before) / wall, residentMegabytes(pid)};
    kill(pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);
    return load;
}

}  // namespace

int main() {
    const char* runsText = std::getenv("MIREL_BENCH_RUNS");
    const int runs = std::max(1, runsText ? std::atoi(runsText) : 5);
    const fs::path work = fs::temp_directory_path() / ("mirel-autoplay-bench-" + std::to_string(getpid()));
    bool failed = false;

    // Milliseconds from start to the first frame and exit, one run per fresh data directory.
    auto firstFrame = [&](const std::string& args, const char* name, const char* target) {
        std::vector<double> ms;
        for (int i = 0; i < runs; ++i) {
            const fs::path data = work / (name + std::to_string(i));
            const double s = timed(args + " --frames 1 --data-dir " + data.string());
            if (s < 0) failed = true;
            ms.push_back(s * 1000.0);
        }
        std::printf(
            "time to first frame, %s (start to first frame and exit): %.1f ms median of %d (target %s)\n",
            name, median(ms), runs, target);
    };
    firstFrame("--headless", "headless", "<= 30 ms");
    const bool display = std::getenv("DISPLAY") != nullptr || std::getenv("WAYLAND_DISPLAY") != nullptr;
    if (display) {
        firstFrame("", "window", "<= 130 ms");
        for (const char* driver : {static_cast<const char*>(nullptr), "opengl", "software"}) {
            std::vector<double> cores, mb;
            for (int i = 0; i < runs; ++i) {
                const TitleLoad load = windowAtTheTitle(work / ("title" + std::to_string(i)), driver);
                if (load.cores < 0) failed = true;
                cores.push_back(load.cores);
                mb.push_back(load.residentMb);
            }
            std::printf(
                "window at the title, %s renderer: %.2f cores (target <= 0.3), %.0f MB resident "
                "(target <= 150 MB); medians of %d\n",
                driver != nullptr ? driver : "default", median(cores), median(mb), runs);
        }
    } else {
        std::printf("window (first frame, the title's cost): no display here, not measured\n");
    }

    std::vector<double> real, fps, rss, update, played, slow;
    for (int i = 0; i < runs; ++i) {
        const fs::path data = work / ("clear" + std::to_string(i));
        const fs::path report = work / ("clear" + std::to_string(i) + ".json");
        const double s =
            timed("--headless --autoplay-until clear --seed " + std::to_string(i + 1) +
                  " --start-time 1766400000 --data-dir " + data.string() + " --report " + report.string());
        const rapidjson::Document r = readReport(report);
        if (s < 0 || !r.IsObject() || !r.HasMember("autoplay")) {
            std::printf("  run %d: failed\n", i + 1);
            failed = true;
            continue;
        }
        const auto& a = r["autoplay"];
        const double frames = static_cast<double>(r["frames"].GetInt64());
        real.push_back(s);
        fps.push_back(frames / s);
        rss.push_back(static_cast<double>(a["peak_rss_kb"].GetInt64()) / 1024.0);
        update.push_back(a["frame_update"]["p50_us"].GetDouble());
        played.push_back(a["play_seconds"].GetDouble() / 3600.0);
        slow.push_back(a.HasMember("frames_over_budget") ? a["frames_over_budget"]["count"].GetInt64() : -1);
        std::printf(
            "  run %d (seed %d): %.1f s real, %.0f frames, %.0f frames/s, %.1f MB peak, %.1f h played, "
            "%.0f update frames over 16.7 ms\n",
            i + 1, i + 1, s, frames, frames / s, rss.back(), played.back(), slow.back());
    }
    std::printf(
        "first clear, autoplayed: %.0f update frames over 16.7 ms (target 0), %.1f MB peak resident "
        "(target <= 100 MB), %.1f s real, %.0f frames/s (aim 10000), frame update p50 %.1f us, "
        "%.1f h of play; medians of %zu\n",
        median(slow), median(rss), median(real), median(fps), median(update), median(played), real.size());
    std::error_code ignored;
    fs::remove_all(work, ignored);
    return failed ? 1 : 0;
}
