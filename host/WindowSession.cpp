/*
 * Turns a window's SDL events into the game's touches, back key and background changes, and tracks
 * where the window should open next time. handle() sorts each event: mouse and finger positions go
 * from window to pixels to the game's screen and are queued at the director, while window events
 * go to handleWindow(). Mouse and fingers exclude each other, and a touch that began is followed
 * until it ends or is cancelled. Fullscreen has two forms, SDL's own and a borderless window
 * covering the display when no window manager runs; m_coveringFrom is set only during the second.
 */
#include "WindowSession.h"

#include "HostSetup.h"
#include "WindowManagerCheck.h"

#include "engine/base/Log.h"
#include "engine/event/EventKeyboard.h"
#include "engine/scene/Director.h"

#include <algorithm>
#include <vector>

namespace host {

namespace {

// In these states the window's place and size are not the player's own choice, so they are never
// remembered as the placement.
constexpr Uint32 kNotPlain =
    SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED;

bool isBackKey(SDL_Keycode key) {
    return key == SDLK_ESCAPE || key == SDLK_BACKSPACE;
}

}  // namespace

WindowSession::WindowSession(eng::Application& app, SDL_Window* window, eng::Size screen)
    : m_app(app),
      m_window(window),
      m_screen(screen),
      m_hasWindowManager([window] { return hasWindowManager(window); }) {}

// False ends the caller's loop; only SDL_QUIT and the window's close event give it.
bool WindowSession::handle(const SDL_Event& e) {
    using Code = eng::EventTouch::EventCode;
    switch (e.type) {
        case SDL_QUIT:
            return false;
        case SDL_WINDOWEVENT:
            return handleWindow(e.window);
        case SDL_MOUSEBUTTONDOWN:
            // A tap on a touch screen arrives as a finger; its mouse twin would tap twice.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return true;
            if (!m_fingers.empty()) return true;
            if (!fit().contains(toPixels(e.button.x + 0.5f, e.button.y + 0.5f))) return true;  // a bar
            if (m_pressed) cancelPress();  // its release went to another window
            m_pressed = true;
            // Decided once per press and kept until the next: letting go of Ctrl or Shift midway
            // must not leave the second touch without its end.
            m_pinching = (SDL_GetModState() & (KMOD_CTRL | KMOD_SHIFT)) != 0;
            queueMouse(Code::BEGAN, e.button.x, e.button.y);
            return true;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID || !m_pressed) return true;
            if ((e.motion.state & SDL_BUTTON_LMASK) == 0) {
                cancelPress();  // released where this window could not see it
            } else {
                queueMouse(Code::MOVED, e.motion.x, e.motion.y);
            }
            return true;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT && m_pressed) {
                // Sent wherever the pointer is, even over a bar, since a touch that began needs
                // its end. It goes out before m_pressed is cleared.
                queueMouse(Code::ENDED, e.button.x, e.button.y);
                m_pressed = false;
            }
            return true;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            handleFinger(e.tfinger);
            return true;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            handleKey(e.key);
            return true;
        default:
            return true;
    }
}

void WindowSession::handleKey(const SDL_KeyboardEvent& key) {
    // A held key repeats; without this, holding F11 would flip fullscreen over and over and
    // holding Escape would queue a row of back presses.
    if (key.repeat != 0) return;
    const SDL_Keycode sym = key.keysym.sym;
    if (isBackKey(sym)) {
        eng::Director::getInstance().queueKey(eng::EventKeyboard::KeyCode::KEY_BACK, key.type == SDL_KEYDOWN);
        return;
    }
    if (key.type != SDL_KEYDOWN) return;
    const bool altEnter = (sym == SDLK_RETURN || sym == SDLK_KP_ENTER) && (key.keysym.mod & KMOD_ALT) != 0;
    if (sym == SDLK_F11 || altEnter) {
        toggleFullscreen();
    } else if (sym == SDLK_F12 && m_screenshot) {
        m_screenshot();
    }
}

void WindowSession::handleFinger(const SDL_TouchFingerEvent& finger) {
    using Code = eng::EventTouch::EventCode;
    const eng::FrameFit current = fit();
    int w = 1;
    int h = 1;
    SDL_GetWindowSizeInPixels(m_window, &w, &h);
    // SDL gives fingers as fractions of the window.
    const eng::Vec2 pixel(finger.x * static_cast<float>(w), finger.y * static_cast<float>(h));
    auto it = m_fingers.find(finger.fingerId);
    if (finger.type == SDL_FINGERDOWN) {
        if (it != m_fingers.end()) {
            // Down again: the system dropped its lift. The old touch is cancelled first.
            eng::Director::getInstance().queueTouches(Code::CANCELLED, {{it->second.id, it->second.last}});
            m_fingers.erase(it);
        }
        // A refused finger never enters m_fingers, so its later moves and its lift fall into the
        // branch below and are dropped too.
        if (m_pressed || !current.contains(pixel)) return;
        it = m_fingers.emplace(finger.fingerId, Finger{freeTouchId(), {}}).first;
    } else if (it == m_fingers.end()) {
        return;  // began on a bar, or before the window had it
    }
    const Code code = finger.type == SDL_FINGERDOWN ? Code::BEGAN
                      : finger.type == SDL_FINGERUP ? Code::ENDED
                                                    : Code::MOVED;
    // Fills the position left blank when the finger was added. It is kept because a later
    // cancellation has no event of its own to take a position from.
    it->second.last = current.toFrame(pixel);
    eng::Director::getInstance().queueTouches(code, {{it->second.id, it->second.last}});
    // Erased only after its end is queued; from then on its touch id is free for another finger.
    if (code == Code::ENDED) m_fingers.erase(it);
}

int WindowSession::freeTouchId() const {
    // The lowest id not in use: with fingers holding 0 and 2, the next one gets 1.
    for (int id = 0;; ++id) {
        bool used = m_pressed && (id == 0 || (m_pinching && id == 1));
        for (const auto& [sdlId, finger] : m_fingers) used = used || finger.id == id;
        if (!used) return id;
    }
}

void WindowSession::cancelPress() {
    // Makes the call harmless without a press, so callers such as cancelTouches() need not check
    // first.
    if (!m_pressed) return;
    int x = 0;
    int y = 0;
    SDL_GetMouseState(&x, &y);
    queueMouse(eng::EventTouch::EventCode::CANCELLED, x, y);
    m_pressed = false;
}

// Fingers go out together as one cancellation. Those still on the glass are forgotten, so their
// moves are ignored until they go down anew.
void WindowSession::cancelTouches() {
    using Code = eng::EventTouch::EventCode;
    cancelPress();
    if (m_fingers.empty()) return;
    std::vector<eng::TouchPoint> points;
    for (const auto& [sdlId, finger] : m_fingers) points.push_back({finger.id, finger.last});
    eng::Director::getInstance().queueTouches(Code::CANCELLED, std::move(points));
    m_fingers.clear();
}

void WindowSession::toggleFullscreen() {
    if (m_coveringFrom) {
        // Copied before the reset, as the optional's value is gone after it.
        const WindowSettings::Placement back = *m_coveringFrom;
        m_coveringFrom.reset();
        SDL_SetWindowBordered(m_window, SDL_TRUE);
        SDL_SetWindowSize(m_window, back.width, back.height);
        SDL_SetWindowPosition(m_window, back.x, back.y);
        return;
    }
    const bool full = (SDL_GetWindowFlags(m_window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    // Asked only on the way in; leaving SDL's own fullscreen goes straight to the call at the end.
    if (!full && m_hasWindowManager && !m_hasWindowManager()) {
        SDL_Rect display;
        if (SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(m_window)), &display) != 0) {
            eng::logWarning("cannot enter fullscreen: %s", SDL_GetError());
            return;
        }
        // Set before the window is changed: the move and resize events that follow then find it
        // set, and rememberPlacement() does not take the covering size for the player's own. The
        // last plain placement is preferred to measuring now.
        m_coveringFrom = m_placement.value_or(placement());
        SDL_SetWindowBordered(m_window, SDL_FALSE);
        SDL_SetWindowPosition(m_window, display.x, display.y);
        SDL_SetWindowSize(m_window, display.w, display.h);
        return;
    }
    if (SDL_SetWindowFullscreen(m_window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
        eng::logWarning("cannot %s fullscreen: %s", full ? "leave" : "enter", SDL_GetError());
    }
}

void WindowSession::handOverFullscreen() {
    // A window manager that starts while the window covers the display takes the window over.
    if (!m_coveringFrom || !m_hasWindowManager || !m_hasWindowManager()) return;
    // The first call ends the covering and restores the old placement; the second, with a window
    // manager now present, asks SDL for real fullscreen.
    toggleFullscreen();
    toggleFullscreen();
}

WindowSettings WindowSession::settings() const {
    const Uint32 flags = SDL_GetWindowFlags(m_window);
    WindowSettings settings;
    settings.fullscreen =
        (flags & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP)) != 0 || m_coveringFrom;
    settings.maximized = (flags & SDL_WINDOW_MAXIMIZED) != 0;
    // While covering, the placement from before counts. A window that was maximised or fullscreen
    // from the start and never plain leaves the placement empty.
    settings.placement = m_coveringFrom ? m_coveringFrom : m_placement;
    if (!settings.placement && (flags & kNotPlain) == 0) settings.placement = placement();
    return settings;
}

void WindowSession::rememberPlacement() {
    if ((SDL_GetWindowFlags(m_window) & kNotPlain) != 0 || m_coveringFrom) return;
    m_placement = placement();
}

WindowSettings::Placement WindowSession::placement() const {
    WindowSettings::Placement p;
    SDL_GetWindowPosition(m_window, &p.x, &p.y);
    SDL_GetWindowSize(m_window, &p.width, &p.height);
    // SDL places a new window by its frame, but reports where its inside is.
    int top = 0;
    int left = 0;
    // With a left border of 4 and a title bar of 28, an inside at (104, 128) is stored as (100,
    // 100). Without the subtraction the window would creep right and down by its borders at each
    // start.
    if (SDL_GetWindowBordersSize(m_window, &top, &left, nullptr, nullptr) == 0) {
        p.x -= left;
        p.y -= top;
    }
    return p;
}

bool WindowSession::handleWindow(const SDL_WindowEvent& w) {
    switch (w.event) {
        case SDL_WINDOWEVENT_CLOSE:
            return false;
        case SDL_WINDOWEVENT_MOVED:
            rememberPlacement();
            return true;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            rememberPlacement();
            redraw();
            return true;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_MAXIMIZED:
            handOverFullscreen();
            redraw();
            return true;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_HIDDEN:
            // Touches are cancelled before the application goes to the background, as their ends
            // may never reach this window.
            cancelTouches();
            // One minimise can bring several of these events; the flag lets only the first through
            // to the application.
            if (!m_background) {
                m_background = true;
                sendToBackground(m_app);
            }
            return true;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_SHOWN:
            // Gaining focus is not enough while the window is still minimised; the flag stays set
            // until a later event finds it up.
            if (m_background && (SDL_GetWindowFlags(m_window) & SDL_WINDOW_MINIMIZED) == 0) {
                m_background = false;
                bringToForeground(m_app);
            }
            if (w.event == SDL_WINDOWEVENT_SHOWN) handOverFullscreen();
            if (w.event != SDL_WINDOWEVENT_FOCUS_GAINED) redraw();
            return true;
        default:
            return true;
    }
}

void WindowSession::redraw() {
    if (m_redraw && (SDL_GetWindowFlags(m_window) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) == 0)
        m_redraw();
}

// Built anew from the current size at each use, so a resize counts from the very next event.
eng::FrameFit WindowSession::fit() const {
    int w = 0;
    int h = 0;
    SDL_GetWindowSizeInPixels(m_window, &w, &h);
    return eng::FrameFit(m_screen, eng::Size(static_cast<float>(w), static_cast<float>(h)));
}

eng::Vec2 WindowSession::toPixels(float x, float y) const {
    int w = 1;
    int h = 1;
    int pw = 1;
    int ph = 1;
    SDL_GetWindowSize(m_window, &w, &h);
    SDL_GetWindowSizeInPixels(m_window, &pw, &ph);
    // Mouse events come in window units, which on a high-density display are larger than pixels:
    // in a window 800 units and 1600 pixels wide, x 100.5 becomes 201. The lower bound of 1 avoids
    // dividing by zero.
    return eng::Vec2(x * static_cast<float>(pw) / static_cast<float>(std::max(1, w)),
                     y * static_cast<float>(ph) / static_cast<float>(std::max(1, h)));
}

void WindowSession::queueMouse(eng::EventTouch::EventCode code, int x, int y) {
    // The centre of the pixel under the pointer.
    const eng::Vec2 frame = fit().toFrame(toPixels(x + 0.5f, y + 0.5f));
    std::vector<eng::TouchPoint> points{{0, frame}};
    // The second touch mirrors the first through the screen's centre: on 1242 by 2208, a pointer
    // at (300, 400) puts it at (942, 1808). Dragging towards the centre closes the pinch, dragging
    // away opens it.
    if (m_pinching) points.push_back({1, eng::Vec2(m_screen.width - frame.x, m_screen.height - frame.y)});
    eng::Director::getInstance().queueTouches(code, std::move(points));
}

}  // namespace host
