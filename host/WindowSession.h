#pragma once

#include "WindowSettings.h"

#include "engine/base/Types.h"
#include "engine/event/EventTouch.h"
#include "engine/render/FrameFit.h"
#include "engine/scene/Application.h"

#include <SDL.h>

#include <functional>
#include <map>
#include <optional>

namespace host {

// What the window's events mean to the game. The game frame is fitted into the window
// (FrameFit) and every pointer goes through the same fit, so presses on the bars are no
// touch. The mouse is finger 0 (with Ctrl or Shift held at the press, a second finger
// mirrored about the frame's centre, for pinching); a touch screen's fingers are the game's
// fingers, and the mouse events SDL makes up from them are dropped so a tap counts once.
// Escape and Backspace are the back key, F11 and Alt+Enter toggle desktop fullscreen, F12
// asks for a screenshot; minimising or losing focus sends the game to the background and
// restoring brings it back.
class WindowSession {
public:
    WindowSession(eng::Application& app, SDL_Window* window, eng::Size screen);

    // False when the window closed.
    bool handle(const SDL_Event& e);
    // Touches still down when the window goes away or loses focus are cancelled.
    void cancelTouches();
    // The mouse press whose release this window will not see.
    void cancelPress();
    // Fullscreen is the window manager's to give; with none running the window covers its
    // display itself, so F11 works whether the window manager started before the game or after.
    void toggleFullscreen();
    // Whether a window manager runs (tests stand in for it).
    void setWindowManagerCheck(std::function<bool()> check) { m_hasWindowManager = std::move(check); }
    void onScreenshot(std::function<void()> take) { m_screenshot = std::move(take); }
    // Shows the last frame again: the window's picture is lost whenever it is exposed, mapped
    // or resized, also while the game is in the background and draws nothing (a window
    // manager starting after the game maps the window anew).
    void onRedraw(std::function<void()> redraw) { m_redraw = std::move(redraw); }

    [[nodiscard]] bool inBackground() const { return m_background; }
    // The window as it stands, to be remembered for the next run.
    [[nodiscard]] WindowSettings settings() const;

private:
    bool handleWindow(const SDL_WindowEvent& w);
    void redraw();
    void handOverFullscreen();
    void handleKey(const SDL_KeyboardEvent& key);
    void handleFinger(const SDL_TouchFingerEvent& finger);
    // The current fit, and a window point (SDL's units) in the window's pixels.
    [[nodiscard]] eng::FrameFit fit() const;
    [[nodiscard]] eng::Vec2 toPixels(float x, float y) const;
    // Frame pixels are what the director takes.
    void queueMouse(eng::EventTouch::EventCode code, int x, int y);
    [[nodiscard]] int freeTouchId() const;
    void rememberPlacement();
    [[nodiscard]] WindowSettings::Placement placement() const;

    eng::Application& m_app;
    SDL_Window* m_window;
    eng::Size m_screen;
    bool m_pressed = false;
    bool m_pinching = false;
    bool m_background = false;
    struct Finger {
        int id;          // the game's touch id
        eng::Vec2 last;  // where it was last, in frame pixels
    };
    std::map<SDL_FingerID, Finger> m_fingers;
    std::function<void()> m_screenshot;
    std::function<void()> m_redraw;
    std::optional<WindowSettings::Placement> m_placement;
    std::function<bool()> m_hasWindowManager;
    // Where the window was before it covered its display by itself; none when it does not.
    std::optional<WindowSettings::Placement> m_coveringFrom;
};

}  // namespace host
