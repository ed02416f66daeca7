/*
 * Ties an Autoplayer to its surroundings. On a headless run a frame hook feeds it the time and the
 * frame cost, an observer passes on commit times, and a finish hook gathers what the report needs
 * and stores the play time for the next run. The hooks and report fields share one State through
 * shared_ptr, so it lives as long as the last of them. For a window only the player is made, with
 * a stop action that ends the director.
 */
#include "autoplay/AutoplaySession.h"

#include "HeadlessRunner.h"
#include "app/svd/AppSvd.h"
#include "autoplay/Autoplayer.h"

#include "engine/base/Log.h"
#include "engine/fs/FileUtils.h"
#include "engine/fs/RegularFile.h"
#include "engine/scene/Director.h"

#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <optional>
#include <set>
#include <sstream>
#include <string>

namespace host::autoplay {

namespace {

constexpr const char* kPlayTimeFile = "autoplay_seconds.txt";
constexpr const char* kMissingPrefix = "missing resource: ";

std::string playTimePath() {
    return eng::FileUtils::getInstance().getWritablePath() + kPlayTimeFile;
}

// Play time of the earlier runs in this data directory; 0 when there is none or it is unreadable.
double playedBefore() {
    const std::optional<std::string> text = eng::readRegularFile(playTimePath());
    if (!text) return 0.0;
    std::istringstream in(*text);
    double seconds = 0.0;
    // Written as !(seconds >= 0.0) so that NaN is refused along with negative numbers; the
    // isfinite test takes care of infinity.
    if (!(in >> seconds) || !(seconds >= 0.0) || !std::isfinite(seconds)) {
        eng::logWarning("autoplay: %s is not a number of seconds; play time starts at 0", kPlayTimeFile);
        return 0.0;
    }
    return seconds;
}

Autoplayer::Settings settingsFor(const HostOptions& options) {
    Autoplayer::Settings settings;
    // Without a seed the value is 1, so such runs start from the same random sequence.
    settings.seed = options.seed.value_or(1);
    settings.patience = options.autoplayPatience;
    if (!options.autoplayUntil.empty()) settings.goal = parseGoal(options.autoplayUntil);
    return settings;
}

// Fractions of a second are cut off: 3725.9 becomes 3725, which is 1 hour, 62 % 60 = 2 minutes and
// 3725 % 60 = 5 seconds, "1h02m05s".
std::string clock(double seconds) {
    const long s = static_cast<long>(seconds);
    char text[32];
    std::snprintf(text, sizeof text, "%ldh%02ldm%02lds", s / 3600, s / 60 % 60, s % 60);
    return text;
}

using Steady = std::chrono::steady_clock;

}  // namespace

std::shared_ptr<Autoplayer> attachAutoplay(HeadlessRunner& runner) {
    auto player = std::make_shared<Autoplayer>(settingsFor(runner.options()), [&runner] { runner.stop(); });
    struct State {
        Steady::time_point started = Steady::now();
        Steady::time_point lastLine = Steady::now();
        int64_t lastFrame = 0;
        bool terminal = isatty(fileno(stderr)) != 0;
        bool printed = false;
        double runSeconds = 0.0;
        std::set<std::string> missing;
    };
    auto state = std::make_shared<State>();

    // The observer is set through a static function and its lambda shares ownership of the player,
    // so the finish hook has to take it off again.
    app::svd::AppSvd::setCommitObserver([player](double seconds) { player->log().commitTime(seconds); });
    runner.addFrameHook([&runner, player, state](int64_t frame) {
        // Done before this frame's times are logged, so that the play time includes the earlier
        // runs from the start.
        if (frame == 1) player->log().setPlayedBefore(playedBefore());
        state->runSeconds = static_cast<double>(frame) * HeadlessRunner::kFrameSeconds;
        player->log().frameTime(state->runSeconds, runner.lastFrameSeconds());
        player->afterFrame(state->runSeconds);
        // Looks at the clock on every 256th frame only, which keeps the cost of the progress line
        // off the other frames.
        if (!state->terminal || (frame & 255) != 0) return;
        const Steady::time_point now = Steady::now();
        const double real = std::chrono::duration<double>(now - state->lastLine).count();
        // Fast runs pass 256 frames in no time; the line still changes at most twice a second.
        if (real < 0.5) return;
        const double fps = static_cast<double>(frame - state->lastFrame) / real;
        // The carriage return goes back to the start of the line, and the escape sequence clears
        // what a longer earlier line left behind.
        std::fprintf(stderr, "\rlevel %d  played %s  %.0f frames/s  %s\x1b[K", player->level(),
                     clock(player->log().playTime(state->runSeconds)).c_str(), fps, player->place().c_str());
        std::fflush(stderr);
        state->lastLine = now;
        state->lastFrame = frame;
        state->printed = true;
    });
    runner.addFinishHook([&runner, player, state] {
        app::svd::AppSvd::setCommitObserver(nullptr);
        for (const std::string& warning : runner.report().warnings()) {
            // rfind with position 0 looks at the start of the text only. The set keeps each name
            // once, however often it was asked for.
            if (warning.rfind(kMissingPrefix, 0) == 0)
                state->missing.insert(warning.substr(std::string(kMissingPrefix).size()));
        }
        // Ends the progress line, so that later output starts on a line of its own.
        if (state->printed) std::fputc('\n', stderr);
        // The total takes the place of the old file's content; it is not added to it.
        const double total = player->log().playTime(state->runSeconds);
        if (!eng::FileUtils::getInstance().writeStringToFile(std::to_string(total) + "\n", playTimePath()))
            eng::logWarning("autoplay: cannot keep the play time in %s", kPlayTimeFile);
    });

    RunReport& report = runner.report();
    report.addField("autoplay", [player, state](JsonWriter& w) {
        // Real time is taken when the report is written, while the play time beside it comes from
        // the frame count.
        const double real = std::chrono::duration<double>(Steady::now() - state->started).count();
        player->log().write(w, state->runSeconds, real);
    });
    // Filled when the run finishes: the report holds its lock while it writes.
    report.addField("missing", [state](JsonWriter& w) {
        w.StartArray();
        for (const std::string& name : state->missing) w.String(name.c_str());
        w.EndArray();
    });
    return player;
}

std::shared_ptr<Autoplayer> makeWindowAutoplayer(const HostOptions& options) {
    return std::make_shared<Autoplayer>(settingsFor(options), [] { eng::Director::getInstance().end(); });
}

}  // namespace host::autoplay
