// Whole runs of the game as a player meets it. Prints, as medians of five runs (MIREL_BENCH_RUNS
// changes the count):
// - time to first frame: process start to the first frame, headless, and in the window where a
//   display exists (the figures include the process's exit, so they are upper bounds); aim: 100 ms;
// - a first clear autoplayed from a fresh game: real seconds, frames per second (aim: 10,000)
//   and peak resident memory (aim: 150 MB).
#include <rapidjson/document.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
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

}  // namespace

int main() {
    const char* runsText = std::getenv("MIREL_BENCH_RUNS");
    const int runs = std::max(1, runsText ? std::atoi(runsText) : 5);
    const fs::path work = fs::temp_directory_path() / ("mirel-autoplay-bench-" + std::to_string(getpid()));
    bool failed = false;

    // Milliseconds from start to the first frame and exit, one run per fresh data directory.
    auto firstFrame = [&](const std::string& args, const char* name) {
        std::vector<double> ms;
        for (int i = 0; i < runs; ++i) {
            const fs::path data = work / (name + std::to_string(i));
            const double s = timed(args + " --frames 1 --data-dir " + data.string());
            if (s < 0) failed = true;
            ms.push_back(s * 1000.0);
        }
        std::printf("time to first frame, %s (start to first frame and exit): %.1f ms median of %d (aim 100 ms)\n",
                    name, median(ms), runs);
    };
    firstFrame("--headless", "headless");
    if (std::getenv("DISPLAY") != nullptr || std::getenv("WAYLAND_DISPLAY") != nullptr) {
        firstFrame("", "window");
    } else {
        std::printf("time to first frame, window: no display here, not measured\n");
    }

    std::vector<double> real, fps, rss, update, played;
    for (int i = 0; i < runs; ++i) {
        const fs::path data = work / ("clear" + std::to_string(i));
        const fs::path report = work / ("clear" + std::to_string(i) + ".json");
        const double s = timed("--headless --autoplay-until clear --seed " + std::to_string(i + 1) +
                               " --start-time 1766400000 --data-dir " + data.string() + " --report " +
                               report.string());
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
        std::printf("  run %d (seed %d): %.1f s real, %.0f frames, %.0f frames/s, %.1f MB peak, %.1f h played\n", i + 1,
                    i + 1, s, frames, frames / s, rss.back(), played.back());
    }
    std::printf("first clear, autoplayed: %.1f s real, %.0f frames/s (aim 10000), %.1f MB peak resident (aim 150 MB), "
                "frame update p50 %.1f us, %.1f h of play; medians of %zu\n",
                median(real), median(fps), median(rss), median(update), median(played), real.size());
    std::error_code ignored;
    fs::remove_all(work, ignored);
    return failed ? 1 : 0;
}
