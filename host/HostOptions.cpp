/*
 * Turns the command line into a HostOptions, then derives the usage text and the length of a
 * headless run. One static table drives both parsing and help: a row names a flag, its values and
 * the function that checks and stores them. parseHostOptions first applies every argument through
 * that table and only afterwards tests which options go together, so those tests do not depend on
 * the order of the flags. headlessFrameCount reads the finished options and does not check them
 * again.
 */
#include "HostOptions.h"

#include "autoplay/AutoplayGoal.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <functional>
#include <limits>
#include <string_view>
#include <vector>

namespace host {

namespace {

// Must stay the inverse of HeadlessRunner::kFrameSeconds, or --seconds would no longer match the
// virtual time that passes.
constexpr double kFramesPerSecond = 60.0;
constexpr double kDefaultSeconds = 60.0;

// The whole text must be the number: "12x" stops from_chars before the end and fails, as do an
// empty text, a leading space and a plus sign. Since "12x" still leaves 12 in `out`, most rows
// parse into a local and store it only after their checks.
template <typename T>
bool parseNumber(std::string_view text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

struct Flag {
    const char* name;
    const char* valueName;  // null: the flag takes no value
    const char* help;
    // Stores the value; false when it is malformed. A flag of two values gets them
    // joined by a newline.
    std::function<bool(HostOptions&, std::string_view)> apply;
    // Counts the arguments taken after the flag; read only when valueName is set, so rows without
    // a value can leave it at 1.
    int valueCount = 1;
};

// "1242x2691": both sides positive.
bool parseSize(std::string_view text, int& width, int& height) {
    // For "1242x2691" the split is at index 4, giving 1242 and 2691. A second x, as in "1x2x3",
    // ends up in the height and makes it malformed.
    const size_t x = text.find('x');
    if (x == std::string_view::npos) return false;
    return parseNumber(text.substr(0, x), width) && parseNumber(text.substr(x + 1), height) && width > 0 &&
           height > 0;
}

// Built on the first call and kept for the life of the process, so parseHostOptions can hold a
// pointer to a row. The order of the rows is the order of the help text.
const std::vector<Flag>& flags() {
    static const std::vector<Flag> table = {
        {"--headless", nullptr, "run without a window, on virtual time",
         [](HostOptions& o, std::string_view) { return o.headless = true; }},
        {"--frames", "N", "run N frames (headless: of 1/60 s each; the window closes after them)",
         [](HostOptions& o, std::string_view v) {
             int64_t n = 0;
             // Zero is accepted and means a run without frames.
             if (!parseNumber(v, n) || n < 0) return false;
             o.frames = n;
             return true;
         }},
        {"--seconds", "S", "headless: run S seconds of virtual time",
         [](HostOptions& o, std::string_view v) {
             double s = 0;
             // from_chars also reads "nan" and "inf". Writing the test as !(s >= 0) catches NaN,
             // for which every comparison is false, and isfinite catches infinity.
             if (!parseNumber(v, s) || !(s >= 0) || !std::isfinite(s)) return false;
             o.seconds = s;
             return true;
         }},
        {"--data-dir", "DIR", "the writable directory (saved game, store)",
         [](HostOptions& o, std::string_view v) {
             o.dataDir = v;
             return !v.empty();
         }},
        {"--resources", "DIR",
         "the resource root (default: ../share/mirel beside the executable, else the build tree)",
         [](HostOptions& o, std::string_view v) {
             o.resourcesDir = v;
             return !v.empty();
         }},
        {"--seed", "N", "seed for every random source",
         [](HostOptions& o, std::string_view v) {
             uint64_t n = 0;
             // An unsigned target makes from_chars refuse a minus sign, so "-1" is an error and
             // does not wrap to a huge seed.
             if (!parseNumber(v, n)) return false;
             o.seed = n;
             return true;
         }},
        {"--start-time", "EPOCH", "headless: the virtual clock's start, seconds since 1970",
         [](HostOptions& o, std::string_view v) {
             int64_t t = 0;
             if (!parseNumber(v, t) || t < 0) return false;
             o.startTime = t;
             return true;
         }},
        {"--report", "FILE", "headless: write a JSON report of the run",
         [](HostOptions& o, std::string_view v) {
             o.reportPath = v;
             return !v.empty();
         }},
        {"--size", "WxH", "the phone screen in pixels (window: 1242x2208, headless: 621x1104)",
         [](HostOptions& o, std::string_view v) { return parseSize(v, o.screenWidth, o.screenHeight); }},
        {"--screenshot", "FILE", "headless: write the last frame as a PNG",
         [](HostOptions& o, std::string_view v) {
             o.screenshotPath = v;
             return !v.empty();
         }},
        {"--screenshot-every", "SECONDS DIR", "headless: write a PNG every SECONDS of virtual time into DIR",
         [](HostOptions& o, std::string_view v) {
             // The two arguments arrive as one text: "2\nshots" splits at index 1 into 2 seconds
             // and the directory "shots".
             const size_t split = v.find('\n');
             double seconds = 0;
             // Unlike --seconds, zero is refused: it would leave no time between two pictures.
             if (!parseNumber(v.substr(0, split), seconds) || !(seconds > 0) || !std::isfinite(seconds))
                 return false;
             o.screenshotEvery = seconds;
             o.screenshotDir = v.substr(split + 1);
             return !o.screenshotDir.empty();
         },
         2},
        {"--answer-dialogs", "positive|negative", "headless: how dialogs are answered (default positive)",
         [](HostOptions& o, std::string_view v) {
             o.answerDialogs = v;
             return v == "positive" || v == "negative";
         }},
        {"--background-at", "S", "headless: send the game to the background after S seconds",
         [](HostOptions& o, std::string_view v) {
             double s = 0;
             if (!parseNumber(v, s) || !(s >= 0) || !std::isfinite(s)) return false;
             o.backgroundAt = s;
             return true;
         }},
        {"--foreground-at", "S", "headless: bring the game back after S seconds",
         [](HostOptions& o, std::string_view v) {
             double s = 0;
             if (!parseNumber(v, s) || !(s >= 0) || !std::isfinite(s)) return false;
             o.foregroundAt = s;
             return true;
         }},
        {"--version-host", "HOST[:PORT]",
         "where the version file is fetched from (none: the default switches)",
         [](HostOptions& o, std::string_view v) {
             o.versionHost = v;
             return !v.empty();
         }},
        {"--input", "FILE", "headless: play timed taps, drags and keys from FILE",
         [](HostOptions& o, std::string_view v) {
             o.inputPath = v;
             return !v.empty();
         }},
        {"--save-dump", nullptr, "print the stored game as JSON and exit",
         [](HostOptions& o, std::string_view) { return o.saveDump = true; }},
        {"--save-set", "NAME=VALUE,...",
         "change the stored game first (level=12,points=5000,traps.0.stock=3)",
         [](HostOptions& o, std::string_view v) {
             // An empty value would add nothing but a stray comma to the list.
             if (v.empty()) return false;
             // Repeated flags add to one list.
             o.saveSet += (o.saveSet.empty() ? "" : ",") + std::string(v);
             return true;
         }},
        {"--autoplay", nullptr, "the built-in player plays the game (headless or in the window)",
         [](HostOptions& o, std::string_view) { return o.autoplay = true; }},
        {"--autoplay-until", "tutorial|level=N|clear|clear=N", "end the autoplay there (implies --autoplay)",
         [](HostOptions& o, std::string_view v) {
             // Set here so that the checks after parsing treat a goal alone just like --autoplay.
             o.autoplay = true;
             o.autoplayUntil = v;
             // The goal is parsed only to validate it; the options keep the text as given.
             return autoplay::parseGoal(v).has_value();
         }},
        {"--autoplay-patience", "S",
         "fail the autoplay after S seconds of play without progress (default 1800)",
         [](HostOptions& o, std::string_view v) {
             double s = 0;
             if (!parseNumber(v, s) || !(s > 0) || !std::isfinite(s)) return false;
             o.autoplayPatience = s;
             return true;
         }},
        {"--script", "NAME|FILE", "play one story script on its own, on a scratch copy of the saved game",
         [](HostOptions& o, std::string_view v) {
             o.scriptTarget = v;
             return !v.empty();
         }},
        {"--script-from", "LINE",
         "with --script: start at the step on LINE, the stage set as the steps before leave it",
         [](HostOptions& o, std::string_view v) { return parseNumber(v, o.scriptFrom) && o.scriptFrom > 0; }},
        {"--watch", nullptr, "with --script: play it again from the same place whenever the file is saved",
         [](HostOptions& o, std::string_view) { return o.watch = true; }},
        {"--storyboard", "NAME|FILE OUT.png",
         "headless: a contact sheet of the script, a picture per talk line",
         [](HostOptions& o, std::string_view v) {
             const size_t split = v.find('\n');
             o.storyboardTarget = v.substr(0, split);
             o.storyboardOut = v.substr(split + 1);
             return !o.storyboardTarget.empty() && !o.storyboardOut.empty();
         },
         2},
        {"--help", nullptr, "show this text",
         [](HostOptions& o, std::string_view) { return o.showHelp = true; }},
    };
    return table;
}

}  // namespace

// Stops at the first bad argument and leaves the options set by earlier ones in place, so they are
// usable only when the status is Ok. A repeated flag normally replaces its earlier value.
ParseResult parseHostOptions(int argc, const char* const* argv, HostOptions& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        const Flag* flag = nullptr;
        // Names must match exactly; "--frames=60" is an unknown option, as values come in separate
        // arguments.
        for (const Flag& f : flags()) {
            if (arg == f.name) flag = &f;
        }
        if (!flag) return {ParseStatus::Error, "unknown option: " + std::string(arg)};
        std::string value;
        if (flag->valueName) {
            // The last value sits at i + valueCount and must be inside argv. With `--frames 60`,
            // argc is 3 and 1 + 1 passes; without the 60, argc is 2 and it fails. What follows is
            // taken as the value even if it starts with a dash.
            if (i + flag->valueCount >= argc)
                return {ParseStatus::Error, std::string(arg) + " needs " + flag->valueName};
            for (int k = 0; k < flag->valueCount; ++k) {
                if (k > 0) value += '\n';
                // Advancing i here keeps the outer loop from reading the value as a flag.
                value += argv[++i];
            }
        }
        if (!flag->apply(options, value)) {
            return {ParseStatus::Error, "bad value for " + std::string(arg) + ": " + std::string(value)};
        }
    }
    // Help comes before the combination checks, so it is shown even when the flags conflict, but a
    // malformed flag anywhere still wins as an error.
    if (options.showHelp) return {ParseStatus::Help, {}};
    // Tests whether each was given, not its value: `--frames 0 --seconds 5` is a conflict too.
    if (options.frames && options.seconds)
        return {ParseStatus::Error, "give --frames or --seconds, not both"};
    // scriptFrom above 0 means the flag was given, because its row refuses 0 and less.
    if ((options.scriptFrom > 0 || options.watch) && options.scriptTarget.empty())
        return {ParseStatus::Error, "--script-from and --watch go with --script"};
    // Virtual time without end would spin for nothing: a watched headless run says how long.
    if (options.watch && options.headless && !options.frames && !options.seconds)
        return {ParseStatus::Error, "--watch runs headless only with --frames or --seconds"};
    if (!options.storyboardTarget.empty() && (!options.headless || !options.scriptTarget.empty()))
        return {ParseStatus::Error, "--storyboard runs headless, without --script"};
    // The negated pair is true as soon as either a script or a storyboard is set.
    if (options.autoplay && !(options.scriptTarget.empty() && options.storyboardTarget.empty()))
        return {ParseStatus::Error, "--autoplay plays the game, not one script"};
    return {};
}

std::string hostUsage(const char* program) {
    std::string text = "usage: " + std::string(program ? program : "mirel") + " [options]\n";
    auto left = [](const Flag& f) {
        return std::string("  ") + f.name + (f.valueName ? std::string(" ") + f.valueName : std::string());
    };
    // Two passes: the first finds the widest left column, the second pads every row to it so the
    // help texts line up. "  --frames N" counts as 12 characters, its indent included.
    size_t width = 0;
    for (const Flag& f : flags()) width = std::max(width, left(f).size());
    for (const Flag& f : flags()) {
        std::string column = left(f);
        column.resize(width, ' ');
        text += column + "  " + f.help + "\n";
    }
    return text;
}

// An explicit length wins over an open end: --frames first, then --seconds, which also bounds an
// autoplay goal or a script.
int64_t headlessFrameCount(const HostOptions& options) {
    if (options.frames) return *options.frames;
    // With this count the runner's loop ends only through stop() or the director ending. Autoplay
    // without a goal does not come here and gets the default length.
    if (!options.seconds && options.autoplay && !options.autoplayUntil.empty())
        return std::numeric_limits<int64_t>::max();
    // A script run ends with the script (or, watched, when the writer stops it).
    if (!options.seconds && !(options.scriptTarget.empty() && options.storyboardTarget.empty()))
        return std::numeric_limits<int64_t>::max();
    // Rounds to the nearest frame: 2.5 s gives 150, 0.01 s gives 0.6 and so 1 frame, and no
    // --seconds gives 60 * 60 = 3600.
    return std::llround(options.seconds.value_or(kDefaultSeconds) * kFramesPerSecond);
}

}  // namespace host
