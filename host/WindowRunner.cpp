#include "WindowRunner.h"

#include "ApplicationFactory.h"
#include "HostSetup.h"

#include "engine/base/Log.h"
#include "engine/event/EventKeyboard.h"
#include "engine/event/EventTouch.h"
#include "engine/render/sdl/SdlRenderer.h"
#include "engine/scene/Application.h"
#include "engine/scene/Director.h"
#include "engine/time/Clock.h"
#include "engine/time/Random.h"

#include <SDL.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace host {

namespace {

// Fits the phone screen into the display's usable area, never enlarging it.
SDL_Point windowSizeFor(eng::Size screen) {
    SDL_Rect usable{0, 0, static_cast<int>(screen.width), static_cast<int>(screen.height)};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) {
        eng::logInfo("display bounds unknown (%s); window at full size", SDL_GetError());
    }
    const float fit = std::min({1.f, usable.w * 0.95f / screen.width, usable.h * 0.95f / screen.height});
    return SDL_Point{std::max(1, static_cast<int>(screen.width * fit)),
                     std::max(1, static_cast<int>(screen.height * fit))};
}

class Session {
public:
    Session(eng::Application& app, SDL_Window* window, eng::Size screen)
        : m_app(app), m_window(window), m_screen(screen) {}

    // False when the window closed.
    bool handle(const SDL_Event& e) {
        switch (e.type) {
            case SDL_QUIT:
                return false;
            case SDL_WINDOWEVENT:
                return handleWindow(e.window);
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.button == SDL_BUTTON_LEFT && !m_pressed) {
                    m_pressed = true;
                    m_pinching = (SDL_GetModState() & (KMOD_CTRL | KMOD_SHIFT)) != 0;
                    queue(eng::EventTouch::EventCode::BEGAN, e.button.x, e.button.y);
                }
                return true;
            case SDL_MOUSEMOTION:
                if (m_pressed) queue(eng::EventTouch::EventCode::MOVED, e.motion.x, e.motion.y);
                return true;
            case SDL_MOUSEBUTTONUP:
                if (e.button.button == SDL_BUTTON_LEFT && m_pressed) {
                    queue(eng::EventTouch::EventCode::ENDED, e.button.x, e.button.y);
                    m_pressed = false;
                }
                return true;
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                if (e.key.repeat == 0 &&
                    (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_BACKSPACE)) {
                    eng::Director::getInstance().queueKey(eng::EventKeyboard::KeyCode::KEY_BACK,
                                                          e.type == SDL_KEYDOWN);
                }
                return true;
            default:
                return true;
        }
    }

    // A touch still down when the window goes away or loses focus is cancelled.
    void cancelTouches() {
        if (!m_pressed) return;
        int x = 0;
        int y = 0;
        SDL_GetMouseState(&x, &y);
        queue(eng::EventTouch::EventCode::CANCELLED, x, y);
        m_pressed = false;
    }

private:
    bool handleWindow(const SDL_WindowEvent& w) {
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

    // Window points to the phone screen's pixels, which is what the director takes.
    void queue(eng::EventTouch::EventCode code, int x, int y) {
        int w = 1;
        int h = 1;
        SDL_GetWindowSize(m_window, &w, &h);
        const float sx = m_screen.width / static_cast<float>(w);
        const float sy = m_screen.height / static_cast<float>(h);
        std::vector<eng::TouchPoint> points{{0, eng::Vec2(x * sx, y * sy)}};
        if (m_pinching) points.push_back({1, eng::Vec2((w - x) * sx, (h - y) * sy)});
        eng::Director::getInstance().queueTouches(code, std::move(points));
    }

    eng::Application& m_app;
    SDL_Window* m_window;
    eng::Size m_screen;
    bool m_pressed = false;
    bool m_pinching = false;
    bool m_background = false;
};

}  // namespace

int WindowRunner::run() {
    if (!m_options.screenshotPath.empty() || !m_options.screenshotDir.empty()) {
        eng::logWarning("screenshots are taken in --headless runs only; ignoring them");
    }
    if (!setUpFiles(m_options)) return 1;
    eng::Clock::useSystem();
    eng::Random::seedAll(m_options.seed.value_or(static_cast<uint64_t>(eng::Clock::now().sec)));
    const eng::Size screen = screenSize(m_options, eng::Size(kDefaultScreenWidth, kDefaultScreenHeight));

    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        eng::logError("cannot open a window: %s (try --headless)", SDL_GetError());
        return 1;
    }
    const SDL_Point size = windowSizeFor(screen);
    SDL_Window* window = SDL_CreateWindow("Mirel", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x,
                                          size.y, SDL_WINDOW_SHOWN | SDL_WINDOW_ALLOW_HIGHDPI);
    if (window == nullptr) {
        eng::logError("cannot create the window: %s", SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return 1;
    }
    int code = 0;
    {
        auto renderer = eng::sdl::SdlRenderer::createForWindow(window);
        if (!renderer) {
            code = 1;
        } else {
            eng::Director& director = eng::Director::getInstance();
            director.setFrameSize(screen.width, screen.height);
            director.setRenderer(renderer.get());
            std::unique_ptr<eng::Application> app = createApplication();
            if (app) app->initGLContextAttrs();
            if (!app || !app->applicationDidFinishLaunching()) {
                eng::logError("the application did not launch");
                code = 1;
            } else {
                Session session(*app, window, screen);
                const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
                uint64_t last = SDL_GetPerformanceCounter();
                bool open = true;
                while (open && !director.isEnded()) {
                    SDL_Event event;
                    while (open && SDL_PollEvent(&event)) open = session.handle(event);
                    const uint64_t now = SDL_GetPerformanceCounter();
                    // A long stall (a drag of the window, a breakpoint) counts as one slow frame.
                    const float dt = static_cast<float>(std::min(0.25, (now - last) / frequency));
                    last = now;
                    director.mainLoop(dt);
                    // Present may not wait for vsync; keep to the director's frame rate then.
                    const double spent = (SDL_GetPerformanceCounter() - now) / frequency;
                    const double wait = director.getAnimationInterval() - spent;
                    if (wait > 0.001) SDL_Delay(static_cast<Uint32>(wait * 1000.0));
                }
                session.cancelTouches();
                if (!director.isEnded()) director.end();
                director.mainLoop(0);
            }
            director.setRenderer(nullptr);
            app.reset();
            shutDownServices();
        }
    }
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return code;
}

}  // namespace host
