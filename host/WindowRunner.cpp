/*
 * Runs the game in a desktop window, from opening SDL video to closing it. run() sets up files,
 * clock and random seed, makes the window from the remembered settings, then the renderer, then
 * the application, and hands them to play(). That loop feeds SDL events to a WindowSession,
 * advances the director by the measured time and returns the settings to store. Teardown goes the
 * other way round: the application and its textures go while the renderer lives, and the renderer
 * goes before the window.
 */
#include "WindowRunner.h"

#include "ApplicationFactory.h"
#include "HostSetup.h"
#include "ScreenshotKey.h"
#include "WindowSession.h"
#include "WindowSettings.h"
#include "desktop/Browser.h"
#include "desktop/DesktopJavaSide.h"
#include "desktop/WebPages.h"

#include "engine/base/Log.h"
#include "engine/fs/FileUtils.h"
#include "engine/java/JavaBridge.h"
#include "engine/platform/Dialogs.h"
#include "engine/render/Image.h"
#include "engine/render/TextureCache.h"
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

// Both the smallest size the player can drag the window to and the floor for a remembered size.
constexpr int kMinimumWindowSide = 160;

// An unknown area comes back with zero width and height; callers test for that and then skip their
// fitting.
SDL_Rect usableBounds() {
    SDL_Rect usable{0, 0, 0, 0};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) {
        eng::logInfo("display bounds unknown (%s)", SDL_GetError());
        return SDL_Rect{0, 0, 0, 0};
    }
    return usable;
}

// The first run's window: the phone screen fitted into the display's usable area, never enlarged.
SDL_Rect firstPlacement(eng::Size screen) {
    const SDL_Rect usable = usableBounds();
    float fit = 1.f;
    // On a usable area of 1920 by 1040, a 1242 by 2208 screen is limited by height: 1040 * 0.95 /
    // 2208 is about 0.447, which gives a window about 555 wide and 988 high. The 1 in the list is
    // what prevents enlarging.
    if (usable.w > 0 && usable.h > 0)
        fit = std::min({1.f, usable.w * 0.95f / screen.width, usable.h * 0.95f / screen.height});
    return SDL_Rect{static_cast<int>(SDL_WINDOWPOS_CENTERED), static_cast<int>(SDL_WINDOWPOS_CENTERED),
                    std::max(1, static_cast<int>(screen.width * fit)),
                    std::max(1, static_cast<int>(screen.height * fit))};
}

// The remembered window, when it still fits on a display; centred when its place is gone.
SDL_Rect placementFor(const WindowSettings& settings, eng::Size screen) {
    if (!settings.placement) return firstPlacement(screen);
    const WindowSettings::Placement& p = *settings.placement;
    SDL_Rect rect{p.x, p.y, std::max(kMinimumWindowSide, p.width), std::max(kMinimumWindowSide, p.height)};
    const SDL_Rect usable = usableBounds();
    // The limit is the first display's usable area, even for a window remembered on another one.
    // It comes after the minimum side, so on a very small display the display wins.
    if (usable.w > 0 && usable.h > 0) {
        rect.w = std::min(rect.w, usable.w);
        rect.h = std::min(rect.h, usable.h);
    }
    bool onADisplay = false;
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
        SDL_Rect display;
        SDL_Rect overlap;
        // Overlap of any size with any display is enough to keep the remembered place.
        if (SDL_GetDisplayBounds(i, &display) == 0 && SDL_IntersectRect(&display, &rect, &overlap))
            onADisplay = true;
    }
    if (!onADisplay) rect.x = rect.y = static_cast<int>(SDL_WINDOWPOS_CENTERED);
    return rect;
}

void setIcon(SDL_Window* window) {
    const std::string path = eng::FileUtils::getInstance().fullPathForFilename(WindowRunner::kIconFile);
    const std::optional<eng::Image> icon = path.empty() ? std::nullopt : eng::Image::loadFile(path);
    if (!icon || icon->isEmpty()) {
        eng::logWarning("no window icon (%s); the window goes without", WindowRunner::kIconFile);
        return;
    }
    // The surface borrows the image's pixels instead of copying them, so `icon` must stay alive
    // until the surface is freed. SDL keeps its own copy of the icon once it is set.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(icon->getPixels().data()),
                                                              icon->getWidth(), icon->getHeight(), 32,
                                                              icon->getWidth() * 4, SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr) return;
    SDL_SetWindowIcon(window, surface);
    SDL_FreeSurface(surface);
}

// In the window, links and posts go to the desktop's browser. Without one, a link is shown as
// the web page's address, which the player can take elsewhere.
void useBrowser(bool on) {
    // Answers true either way, since the player has been given the page in the browser or its
    // address in a message box.
    auto open = [](const std::string& url) {
        const std::string page = web::pageFor(url);
        if (!openInBrowser(page)) eng::Dialogs::getInstance().messageBox(page, "");
        return true;
    };
    eng::Dialogs::getInstance().setUrlOpener(on ? eng::Dialogs::UrlOpener(open) : nullptr);
    // The cast gives null when the backend is missing or of another kind, and then only the
    // dialogs get an opener. This opener is openInBrowser itself, without the message box to fall
    // back on.
    if (auto* java = dynamic_cast<DesktopJavaSide*>(eng::JavaBridge::backend()))
        java->setPageOpener(on ? DesktopJavaSide::PageOpener(openInBrowser) : nullptr);
}

// Runs the application in the window until it closes; the settings to remember.
WindowSettings play(eng::Application& app, SDL_Window* window, eng::sdl::SdlRenderer& renderer,
                    eng::Size screen, const std::function<void()>& afterFrame, int64_t frameLimit) {
    eng::Director& director = eng::Director::getInstance();
    WindowSession session(app, window, screen);
    const std::string shots = eng::FileUtils::getInstance().getWritablePath() + "screenshots/";
    session.onScreenshot([&renderer, shots] { saveScreenshot(renderer, shots); });
    session.onRedraw([&renderer] { renderer.presentLastFrame(); });
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    uint64_t last = SDL_GetPerformanceCounter();
    bool open = true;
    int64_t frames = 0;
    // A frame limit of 0 or less means no limit. Passes spent minimised or hidden do not count
    // towards it.
    while (open && !director.isEnded() && (frameLimit <= 0 || frames < frameLimit)) {
        SDL_Event event;
        if ((SDL_GetWindowFlags(window) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) != 0) {
            // Out of sight the game is in the background, as on a phone: no frames, no drawing.
            if (SDL_WaitEvent(&event) != 0) {
                open = session.handle(event);
            } else {
                SDL_Delay(100);
            }
            // Time spent out of sight must not reach the game: without this the first frame back
            // would get it as its step, up to the cap below.
            last = SDL_GetPerformanceCounter();
            continue;
        }
        while (open && SDL_PollEvent(&event)) open = session.handle(event);
        const uint64_t now = SDL_GetPerformanceCounter();
        // A long stall (a drag of the window, a breakpoint) counts as one slow frame.
        const float dt = static_cast<float>(std::min(0.25, (now - last) / frequency));
        last = now;
        director.mainLoop(dt);
        // Asked again after each frame, because the window may have been resized since the last
        // one.
        eng::TextureCache::getInstance().setDetail(renderer.getTextureDetail());
        ++frames;
        if (afterFrame) afterFrame();
        // Present may not wait for vsync; keep to the director's frame rate then.
        const double spent = (SDL_GetPerformanceCounter() - now) / frequency;
        // With an interval of 16.7 ms and 5 ms spent, 11.7 ms remain, and the cast makes that a
        // delay of 11 ms. A remainder of 1 ms or less is not slept at all.
        const double wait = director.getAnimationInterval() - spent;
        if (wait > 0.001) SDL_Delay(static_cast<Uint32>(wait * 1000.0));
    }
    const WindowSettings settings = session.settings();
    // The cancellations are queued before the director ends, so they are already waiting when the
    // last mainLoop below runs. That last pass has a step of 0, so no game time goes by in it.
    session.cancelTouches();
    if (!director.isEnded()) director.end();
    director.mainLoop(0);
    return settings;
}

}  // namespace

int WindowRunner::run() {
    if (!m_options.screenshotPath.empty() || !m_options.screenshotDir.empty()) {
        eng::logWarning("screenshots are taken in --headless runs only; ignoring them");
    }
    if (!setUpFiles(m_options)) return 1;
    eng::Clock::useSystem();
    // The clock has to be chosen first, as its current second is the seed when none was given. Two
    // such runs started within the same second share a seed.
    eng::Random::seedAll(m_options.seed.value_or(static_cast<uint64_t>(eng::Clock::now().sec)));
    const eng::Size screen = screenSize(m_options, eng::Size(kDefaultScreenWidth, kDefaultScreenHeight));

    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        eng::logError("cannot open a window: %s (try --headless)", SDL_GetError());
        return 1;
    }
    const std::string settingsPath =
        eng::FileUtils::getInstance().getWritablePath() + WindowSettings::kFileName;
    const WindowSettings saved = WindowSettings::load(settingsPath);
    const SDL_Rect place = placementFor(saved, screen);
    Uint32 flags = SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (saved.maximized) flags |= SDL_WINDOW_MAXIMIZED;
    if (saved.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_Window* window = SDL_CreateWindow(kTitle, place.x, place.y, place.w, place.h, flags);
    if (window == nullptr) {
        eng::logError("cannot create the window: %s", SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return 1;
    }
    SDL_SetWindowMinimumSize(window, kMinimumWindowSide, kMinimumWindowSide);
    setIcon(window);
    // The block below bounds the renderer's life: it was made for the window and has to be
    // destroyed before SDL_DestroyWindow.
    int code = 0;
    {
        auto renderer = eng::sdl::SdlRenderer::createForWindow(window, static_cast<int>(screen.width),
                                                               static_cast<int>(screen.height));
        if (!renderer) {
            code = 1;
        } else {
            eng::Director& director = eng::Director::getInstance();
            director.setFrameSize(screen.width, screen.height);
            // The director gets a bare pointer while `renderer` keeps ownership, which is why it
            // is taken back before this block ends.
            director.setRenderer(renderer.get());
            // Before the first load: a window showing the screen at half its size or less (its
            // first size on a common display) holds its pictures at half detail from the start.
            eng::TextureCache::getInstance().setDetail(renderer->getTextureDetail());
            std::unique_ptr<eng::Application> app = createApplication();
            useBrowser(true);
            if (app) app->initGLContextAttrs();
            if (!app || !app->applicationDidFinishLaunching()) {
                eng::logError("the application did not launch");
                // The player sees why the window closes at once.
                if (app && !app->getLaunchFailure().empty()) {
                    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, kTitle, app->getLaunchFailure().c_str(),
                                             window);
                }
                code = 1;
            } else {
                // Settings are written only after the game has really run; a failed launch leaves
                // the stored file as it was.
                play(*app, window, *renderer, screen, m_frameHook, m_options.frames.value_or(0))
                    .save(settingsPath);
            }
            // From here the order matters: first the director lets go of the renderer, then the
            // application and the services go, and the textures are dropped last, with the
            // renderer still alive until the end of the block.
            director.setRenderer(nullptr);
            useBrowser(false);
            app.reset();
            shutDownServices();
            // The detail was the window's; with no picture left there is nothing to decode again.
            eng::TextureCache::getInstance().removeAllTextures();
            eng::TextureCache::getInstance().setDetail(eng::TextureDetail::Full);
        }
    }
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return code;
}

}  // namespace host
