#include "WindowSession.h"

#include "HostSetup.h"

#include "engine/event/EventKeyboard.h"
#include "engine/scene/Director.h"

#include <vector>

namespace host {

bool WindowSession::handle(const SDL_Event& e) {
    using Code = eng::EventTouch::EventCode;
    switch (e.type) {
        case SDL_QUIT:
            return false;
        case SDL_WINDOWEVENT:
            return handleWindow(e.window);
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.button == SDL_BUTTON_LEFT && !m_pressed) {
                m_pressed = true;
                m_pinching = (SDL_GetModState() & (KMOD_CTRL | KMOD_SHIFT)) != 0;
                queue(Code::BEGAN, e.button.x, e.button.y);
            }
            return true;
        case SDL_MOUSEMOTION:
            if (m_pressed) queue(Code::MOVED, e.motion.x, e.motion.y);
            return true;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT && m_pressed) {
                queue(Code::ENDED, e.button.x, e.button.y);
                m_pressed = false;
            }
            return true;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            if (e.key.repeat == 0 && (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_BACKSPACE)) {
                eng::Director::getInstance().queueKey(eng::EventKeyboard::KeyCode::KEY_BACK, e.type == SDL_KEYDOWN);
            }
            return true;
        default:
            return true;
    }
}

void WindowSession::cancelTouches() {
    if (!m_pressed) return;
    int x = 0;
    int y = 0;
    SDL_GetMouseState(&x, &y);
    queue(eng::EventTouch::EventCode::CANCELLED, x, y);
    m_pressed = false;
}

bool WindowSession::handleWindow(const SDL_WindowEvent& w) {
    switch (w.event) {
        case SDL_WINDOWEVENT_CLOSE:
            return false;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_HIDDEN:
            cancelTouches();
            if (!m_background) {
                m_background = true;
                sendToBackground(m_app);
            }
            return true;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_SHOWN:
            if (m_background && (SDL_GetWindowFlags(m_window) & SDL_WINDOW_MINIMIZED) == 0) {
                m_background = false;
                bringToForeground(m_app);
            }
            return true;
        default:
            return true;
    }
}

void WindowSession::queue(eng::EventTouch::EventCode code, int x, int y) {
    int w = 1;
    int h = 1;
    SDL_GetWindowSize(m_window, &w, &h);
    const float sx = m_screen.width / static_cast<float>(w);
    const float sy = m_screen.height / static_cast<float>(h);
    std::vector<eng::TouchPoint> points{{0, eng::Vec2(x * sx, y * sy)}};
    if (m_pinching) points.push_back({1, eng::Vec2((w - x) * sx, (h - y) * sy)});
    eng::Director::getInstance().queueTouches(code, std::move(points));
}

}  // namespace host
