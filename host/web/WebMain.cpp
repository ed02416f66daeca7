// The game in a browser page: the canvas is the window, the browser drives the frames, the
// saves live on an IndexedDB-backed mount (/data) that web/pre.js reads in before main runs.
#include "ApplicationFactory.h"
#include "ClassName.h"
#include "HostSetup.h"
#include "WindowRunner.h"
#include "WindowSession.h"
#include "app/App.h"
#include "app/Settings.h"

#include "engine/base/Log.h"
#include "engine/fs/FileUtils.h"
#include "engine/platform/Dialogs.h"
#include "engine/render/TextureCache.h"
#include "engine/render/sdl/SdlRenderer.h"
#include "engine/scene/Application.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/store/KeyValueStore.h"
#include "engine/time/Clock.h"
#include "engine/time/Random.h"

#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>
#include <emscripten/threading.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

constexpr const char* kResourceRoot = "/resources/";
constexpr const char* kDataDir = "/data/";

extern "C" void mirelWebKeepAudioHelpers();  // web/library.js

// Writes the saves' mount back to IndexedDB; calls made while a write runs are joined into one
// more write after it (web/pre.js). The page's JavaScript lives on the main thread.
EM_JS(void, persistSaves, (), { Module.mirelPersist(); });

void persistSavesFromAnyThread() {
#ifdef __EMSCRIPTEN_PTHREADS__
    if (!emscripten_is_main_runtime_thread()) {
        emscripten_async_run_in_main_runtime_thread(EM_FUNC_SIG_V, reinterpret_cast<void*>(&persistSaves));
        return;
    }
#endif
    persistSaves();
}
// JavaScript, not C++: the formatter would break its operators.
// clang-format off
EM_JS(void, openInNewTab, (const char* url), { window.open(UTF8ToString(url), '_blank', 'noopener'); });
// The page address's ?NAME=VALUE, malloc'd; null when absent.
EM_JS(char*, queryParameter, (const char* name), {
    var value = new URLSearchParams(location.search).get(UTF8ToString(name));
    if (value === null) return 0;
    var size = lengthBytesUTF8(value) + 1;
    var text = _malloc(size);
    stringToUTF8(value, text, size);
    return text;
});
EM_JS(void, reportStarted, (), { if (Module.mirelStarted) Module.mirelStarted(); });
EM_JS(void, reportEnded, (), { if (Module.mirelEnded) Module.mirelEnded(); });
EM_JS(void, reportFailed, (const char* why), { if (Module.mirelFailed) Module.mirelFailed(UTF8ToString(why)); });
// clang-format on

struct WebGame {
    SDL_Window* window = nullptr;
    std::unique_ptr<eng::sdl::SdlRenderer> renderer;
    std::unique_ptr<eng::Application> app;
    std::unique_ptr<host::WindowSession> session;
    double lastMs = 0;
    bool background = false;
    long frames = 0;
};

WebGame* game = nullptr;

// The page's visibility decides background and foreground; the canvas losing the keyboard
// focus (a click beside it) does not.
bool isPageStateEvent(const SDL_Event& e) {
    if (e.type != SDL_WINDOWEVENT) return false;
    switch (e.window.event) {
        case SDL_WINDOWEVENT_HIDDEN:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_CLOSE:
            return true;
        default:
            return false;
    }
}

void frame() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (!isPageStateEvent(event)) game->session->handle(event);
    }
    eng::Director& director = eng::Director::getInstance();
    const double now = emscripten_get_now();
    // A tab the browser throttled counts as one slow frame.
    const float dt = static_cast<float>(std::min(0.25, (now - game->lastMs) / 1000.0));
    game->lastMs = now;
    if (game->background) return;
    director.mainLoop(dt);
    eng::TextureCache::getInstance().setDetail(game->renderer->getTextureDetail());
    ++game->frames;
    if (director.isEnded()) {
        // The player left the game: a page cannot close itself, so it says so.
        emscripten_cancel_main_loop();
        eng::KeyValueStore::getInstance().flush();
        persistSaves();
        reportEnded();
    }
}

EM_BOOL onVisibility(int, const EmscriptenVisibilityChangeEvent* e, void*) {
    if (game == nullptr || !game->app) return EM_FALSE;
    const bool hidden = e->hidden != 0;
    if (hidden == game->background) return EM_FALSE;
    game->background = hidden;
    if (hidden) {
        game->session->cancelTouches();
        host::sendToBackground(*game->app);
        eng::KeyValueStore::getInstance().flush();
        persistSaves();
    } else {
        game->lastMs = emscripten_get_now();
        host::bringToForeground(*game->app);
    }
    return EM_FALSE;
}

}  // namespace

// The page's hooks: leaving the page, the browser's back button, and what the page's test reads.
extern "C" {

// The page is going away (closed, reloaded, left): what is written goes to IndexedDB.
EMSCRIPTEN_KEEPALIVE void mirelWebFlush() {
    eng::KeyValueStore::getInstance().flush();
    persistSaves();
}

EMSCRIPTEN_KEEPALIVE void mirelWebBack() {
    eng::Director::getInstance().queueKey(eng::EventKeyboard::KeyCode::KEY_BACK, true);
    eng::Director::getInstance().queueKey(eng::EventKeyboard::KeyCode::KEY_BACK, false);
}

// {"scene":…,"frames":…,"bootCount":…,"tutorial":…,"dialogs":…,"background":…}
EMSCRIPTEN_KEEPALIVE const char* mirelWebState() {
    static std::string json;
    // The game's screens are named layers in a plain scene.
    std::string scene;
    if (eng::Scene* running = eng::Director::getInstance().getRunningScene()) {
        scene = running->getName();
        for (eng::Node* child : running->getChildren()) {
            if (scene.empty() && !child->getName().empty()) scene = child->getName();
        }
        if (scene.empty()) scene = host::shortClassName(typeid(*running));
    }
    const app::App* instance = app::App::m_Instance;
    char text[256];
    std::snprintf(
        text, sizeof text,
        R"({"scene":"%s","frames":%ld,"bootCount":%d,"tutorial":%d,"dialogs":%zu,"background":%s})",
        scene.c_str(), game != nullptr ? game->frames : 0L, instance ? instance->m_Svd.m_Data.bootCount : -1,
        instance ? instance->m_Svd.m_Data.tutorial : -1, eng::Dialogs::getInstance().pending().size(),
        game != nullptr && game->background ? "true" : "false");
    json = text;
    return json.c_str();
}

}  // extern "C"

int main() {
    mirelWebKeepAudioHelpers();
    eng::FileUtils& files = eng::FileUtils::getInstance();
    files.setSearchPaths({kResourceRoot});
    files.setWritablePath(kDataDir);
    eng::Clock::useSystem();
    eng::Random::seedAll(static_cast<uint64_t>(eng::Clock::now().sec));
    // ?version-host=HOST:PORT, as the desktop's --version-host.
    if (char* versionHost = queryParameter("version-host")) {
        app::Settings::setVersionHost(versionHost);
        std::free(versionHost);
    }
    eng::KeyValueStore::getInstance().setCommitListener(persistSavesFromAnyThread);
    eng::Dialogs::getInstance().setUrlOpener([](const std::string& url) {
        openInNewTab(url.c_str());
        return true;
    });

    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        reportFailed(SDL_GetError());
        return 1;
    }
    // The page sizes the canvas (CSS) to its window; the frame is fitted into it with bars.
    const eng::Size screen(host::WindowRunner::kDefaultScreenWidth, host::WindowRunner::kDefaultScreenHeight);
    static WebGame web;
    game = &web;
    double cssWidth = 0;
    double cssHeight = 0;
    emscripten_get_element_css_size("#canvas", &cssWidth, &cssHeight);
    web.window = SDL_CreateWindow(host::WindowRunner::kTitle, 0, 0, std::max(1, static_cast<int>(cssWidth)),
                                  std::max(1, static_cast<int>(cssHeight)),
                                  SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (web.window == nullptr) {
        reportFailed(SDL_GetError());
        return 1;
    }
    web.renderer = eng::sdl::SdlRenderer::createForWindow(web.window, static_cast<int>(screen.width),
                                                          static_cast<int>(screen.height));
    if (!web.renderer) {
        reportFailed("no renderer for the canvas");
        return 1;
    }
    eng::Director& director = eng::Director::getInstance();
    director.setFrameSize(screen.width, screen.height);
    director.setRenderer(web.renderer.get());
    // A canvas showing the screen at half its size or less holds its pictures at half detail.
    eng::TextureCache::getInstance().setDetail(web.renderer->getTextureDetail());
    web.app = host::createApplication();
    web.app->initGLContextAttrs();
    if (!web.app->applicationDidFinishLaunching()) {
        reportFailed("the game did not start");
        return 1;
    }
    web.session = std::make_unique<host::WindowSession>(*web.app, web.window, screen);
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, onVisibility);
    web.lastMs = emscripten_get_now();
    reportStarted();
    // The browser calls frame() before each repaint; main returns and the page lives on.
    emscripten_set_main_loop(frame, 0, 0);
    return 0;
}
