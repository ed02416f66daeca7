#pragma once

#include "engine/base/Types.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace host {

class HeadlessRunner;

// Timed input for a headless run, one event a line ("#" starts a comment):
//   T tap X Y
//   T drag X1 Y1 X2 Y2 DURATION
//   T back | T background | T foreground
//   T tap-oldboy N        (where the sprite of street slot N stands at time T)
// T and DURATION are seconds of virtual time, coordinates screen pixels.
struct InputEvent {
    enum class Kind { Tap, Drag, Back, Background, Foreground, TapOldboy };
    double time = 0.0;
    Kind kind = Kind::Tap;
    eng::Vec2 from;
    eng::Vec2 to;
    double duration = 0.0;
    int slot = 0;
    int line = 0;
};

struct InputScriptResult {
    std::vector<InputEvent> events;  // in time order; a line's order among equal times kept
    std::string error;               // "line N: what"; empty when the text is good
};

[[nodiscard]] InputScriptResult parseInputScript(const std::string& text);
// Reads and parses the file; an unreadable file is an error too.
[[nodiscard]] InputScriptResult loadInputScript(const std::string& path);

// Where a street slot's old man is on screen, in screen pixels; none while the slot is
// free or off screen.
using SlotLocator = std::function<std::optional<eng::Vec2>(int slot)>;

// Plays the events into the runner's frames through the director's input queue, as the
// window's mouse does. An event at T seconds is queued after the frame that ends at T.
void attachInputScript(HeadlessRunner& runner, std::vector<InputEvent> events, SlotLocator locate);

}  // namespace host
