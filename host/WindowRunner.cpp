#include "WindowRunner.h"

#include "ApplicationFactory.h"
#include "HostSetup.h"
#include "WindowSession.h"

#include "engine/base/Log.h"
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
                WindowSession session(*app, window, screen);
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
