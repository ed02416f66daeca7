#pragma once

#include <utility>

#include "HostOptions.h"

namespace host {

// The playable window: a portrait window showing the game's screen scaled to fit the display.
// The mouse is finger 0 (with Ctrl or Shift held, a second finger mirrored about the window's
// centre, for pinching); Escape and Backspace are the back key; minimising or losing focus sends
// the application to the background and restoring brings it back; closing the window ends it.
class WindowRunner {
public:
    // The phone screen the game believes it runs on, unless --size says otherwise.
    static constexpr float kDefaultScreenWidth = 1242.f;
    static constexpr float kDefaultScreenHeight = 2208.f;

    explicit WindowRunner(HostOptions options) : m_options(std::move(options)) {}

    // Launches the application and runs until the window closes or the director ends.
    // 0 on a normal end; 1 when no window or renderer can be made or the launch fails.
    int run();

private:
    HostOptions m_options;
};

}  // namespace host
