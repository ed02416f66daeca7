#pragma once

#include "engine/base/Types.h"
#include "engine/event/EventTouch.h"
#include "engine/scene/Application.h"

#include <SDL.h>

namespace host {

// What the window's events mean to the game: the mouse is finger 0 (with Ctrl or Shift
// held at the press, a second finger mirrored about the window's centre, for pinching),
// Escape and Backspace are the back key, minimising or losing focus sends the game to the
// background and restoring brings it back.
class WindowSession {
public:
    WindowSession(eng::Application& app, SDL_Window* window, eng::Size screen)
        : m_app(app), m_window(window), m_screen(screen) {}

    // False when the window closed.
    bool handle(const SDL_Event& e);
    // A touch still down when the window goes away or loses focus is cancelled.
    void cancelTouches();

    [[nodiscard]] bool inBackground() const { return m_background; }

private:
    bool handleWindow(const SDL_WindowEvent& w);
    // Window points to the phone screen's pixels, which is what the director takes.
    void queue(eng::EventTouch::EventCode code, int x, int y);

    eng::Application& m_app;
    SDL_Window* m_window;
    eng::Size m_screen;
    bool m_pressed = false;
    bool m_pinching = false;
    bool m_background = false;
};

}  // namespace host
