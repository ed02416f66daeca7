#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace host {

// Everything the command line can ask for. New flags add a field here and a row
// to the flag table in HostOptions.cpp.
struct HostOptions {
    bool headless = false;
    // How long a headless run lasts: frames, or seconds of virtual time (60 frames a second).
    std::optional<int64_t> frames;
    std::optional<double> seconds;
    std::string dataDir;       // empty: the default writable directory
    std::string resourcesDir;  // empty: found beside the executable or in the build tree
    std::optional<uint64_t> seed;
    // Wall-clock start of the virtual clock, in seconds since the epoch (default: now).
    std::optional<int64_t> startTime;
    std::string reportPath;  // empty: no report
    // The phone screen in pixels (--size WxH); 0: the mode's default.
    int screenWidth = 0;
    int screenHeight = 0;
    // Headless pictures: the last frame, and one every screenshotEvery seconds into screenshotDir.
    std::string screenshotPath;
    double screenshotEvery = 0.0;
    std::string screenshotDir;
    // Headless: how dialogs are answered ("positive" or "negative").
    std::string answerDialogs = "positive";
    // Headless: when the game goes to the background and comes back, in seconds.
    std::optional<double> backgroundAt;
    std::optional<double> foregroundAt;
    std::string versionHost;  // empty: the game's setting
    // Headless: timed input, one event a line (see InputScript.h).
    std::string inputPath;
    // Print the stored game as JSON and exit.
    bool saveDump = false;
    // NAME=VALUE[,NAME=VALUE…] written into the stored game before the run.
    std::string saveSet;
    // The built-in player, and the point where it ends the run ("tutorial", "level=N",
    // "clear", "clear=N"; empty: at --frames/--seconds).
    bool autoplay = false;
    std::string autoplayUntil;
    // Seconds of play without progress after which the autoplay fails, naming the screen.
    double autoplayPatience = 1800.0;
    // Writers' tools: one story script (a name under script/ or a file) played on its own, from
    // the step on scriptFrom (0: the start), reloaded on save with watch; or its storyboard.
    std::string scriptTarget;
    int scriptFrom = 0;
    bool watch = false;
    std::string storyboardTarget;
    std::string storyboardOut;
    bool showHelp = false;
};

enum class ParseStatus { Ok, Help, Error };

struct ParseResult {
    ParseStatus status = ParseStatus::Ok;
    std::string error;  // what was wrong, for Error
};

// Reads argv[1..]; unknown flags, missing or malformed values are errors.
ParseResult parseHostOptions(int argc, const char* const* argv, HostOptions& options);
// The usage text, one line per flag.
std::string hostUsage(const char* program);
// Frames a headless run lasts (frames or seconds given; else without end for an autoplay with a
// goal, 60 seconds' worth otherwise).
int64_t headlessFrameCount(const HostOptions& options);

}  // namespace host
