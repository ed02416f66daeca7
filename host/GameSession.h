#pragma once

#include "HeadlessRunner.h"

namespace host {

// What a headless run of the game adds to the engine's runner: the report's game fields
// (running scene, Java calls, analytics, dialogs, the framework log), answers to dialogs
// after a short delay, and the scheduled trips to the background.
void attachGameSession(HeadlessRunner& runner);

}  // namespace host
