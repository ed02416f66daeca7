#pragma once

#include "HostOptions.h"

#include <memory>

namespace host {

class HeadlessRunner;

namespace autoplay {

class Autoplayer;

// Puts the built-in player on a headless run: it plays after every frame, ends the run at the
// goal, adds "autoplay" (timeline, taps, scripts, items, points, frame and commit costs, peak
// memory) and "missing" (every resource asked for and not found) to the report, and on a
// terminal keeps one progress line up to date. Play time carries over between runs in the same
// data directory. The player is returned so the caller can tell a stuck run from a good one.
std::shared_ptr<Autoplayer> attachAutoplay(HeadlessRunner& runner);

// The same player for the window, to call after each frame with the seconds since the start;
// it closes the window at the goal.
std::shared_ptr<Autoplayer> makeWindowAutoplayer(const HostOptions& options);

}  // namespace autoplay
}  // namespace host
