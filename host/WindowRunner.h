#pragma once

#include "HostOptions.h"

#include <functional>
#include <utility>

namespace host {

// The playable window: the game's phone screen fitted into a resizable window with bars in the
// game's clear colour, at the size, place and fullscreen state the player left it in. The
// window's events are the game's input (WindowSession); while the window is minimised or hidden
// nothing is drawn and the loop sleeps until the next event.
class WindowRunner {
public:
    // The phone screen the game believes it runs on, unless --size says otherwise.
    static constexpr float kDefaultScreenWidth = 1242.f;
    static constexpr float kDefaultScreenHeight = 2208.f;
    // The window's title: the game's name.
    static constexpr const char* kTitle = "ぞんびっ娘ミレル";
    // The window's icon, from the resource root.
    static constexpr const char* kIconFile = "icon/mirel_64.png";

    explicit WindowRunner(HostOptions options) : m_options(std::move(options)) {}

    // Runs after every frame (the built-in player hooks in here).
    void setFrameHook(std::function<void()> hook) { m_frameHook = std::move(hook); }

    // Launches the application and runs until the window closes or the director ends.
    // 0 on a normal end; 1 when no window or renderer can be made or the launch fails.
    int run();

private:
    HostOptions m_options;
    std::function<void()> m_frameHook;
};

}  // namespace host
