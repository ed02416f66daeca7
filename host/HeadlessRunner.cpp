#include "HeadlessRunner.h"

#include "ApplicationFactory.h"
#include "HostSetup.h"

#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/net/HttpClient.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/store/KeyValueStore.h"
#include "engine/time/Clock.h"
#include "engine/time/Random.h"

#include <chrono>

namespace host {

HeadlessRunner::HeadlessRunner(HostOptions options) : m_options(std::move(options)) {
    // Read the wall clock once, on a whole second, and seed everything (the built-in player
    // too) from it unless told otherwise: the report gives both, and with them the run repeats.
    if (!m_options.startTime) m_options.startTime = eng::Clock::now().sec;
    if (!m_options.seed) m_options.seed = static_cast<uint64_t>(*m_options.startTime);
}

HeadlessRunner::~HeadlessRunner() = default;

void HeadlessRunner::addFrameHook(std::function<void(int64_t)> hook) {
    if (hook) m_frameHooks.push_back(std::move(hook));
}

void HeadlessRunner::addFinishHook(std::function<void()> hook) {
    if (hook) m_finishHooks.push_back(std::move(hook));
}

void HeadlessRunner::enterBackground() {
    if (m_inBackground || !m_app) return;
    m_inBackground = true;
    sendToBackground(*m_app);
}

void HeadlessRunner::enterForeground() {
    if (!m_inBackground || !m_app) return;
    m_inBackground = false;
    bringToForeground(*m_app);
}

bool HeadlessRunner::setUp() {
    // Virtual time only from here.
    eng::Clock::useVirtual(eng::TimeValue{*m_options.startTime, 0});
    eng::Random::seedAll(*m_options.seed);
    m_report.addField("seed", [seed = *m_options.seed](JsonWriter& w) { w.Uint64(seed); });
    m_report.addField("startTime",
                      [sec = static_cast<int64_t>(*m_options.startTime)](JsonWriter& w) { w.Int64(sec); });

    // Generated files (the built database) first, then the committed resources.
    if (!setUpFiles(m_options)) return false;

    // Nobody listens to a headless run.
    eng::AudioEngine::useSilentBackend();

    eng::GLView* view = eng::GLView::create("mirel");
    const eng::Size screen = screenSize(m_options, eng::Size(kDefaultFrameWidth, kDefaultFrameHeight));
    view->setFrameSize(screen.width, screen.height);
    eng::Director::getInstance().setOpenGLView(view);

    m_app = createApplication();
    if (!m_app) {
        eng::logError("no application to run");
        return false;
    }
    m_app->initGLContextAttrs();
    if (!m_app->applicationDidFinishLaunching()) {
        eng::logError("the application failed to launch");
        return false;
    }
    return true;
}

void HeadlessRunner::shutDown() {
    eng::Director& director = eng::Director::getInstance();
    director.end();
    director.mainLoop(0.f);  // exits and releases the running scene
    m_app.reset();
    shutDownServices();
}

int HeadlessRunner::run() {
    if (!setUp()) {
        shutDown();
        if (!m_options.reportPath.empty()) m_report.writeTo(m_options.reportPath);
        return 1;
    }
    eng::Director& director = eng::Director::getInstance();
    const int64_t total = headlessFrameCount(m_options);
    int64_t frame = 0;
    eng::HttpClient& http = eng::HttpClient::getInstance();
    bool waitForNetwork = true;
    // Opening the store takes no virtual time either: the first frame reads it at once.
    eng::KeyValueStore::getInstance().waitForOpenAhead();
    while (frame < total && !director.isEnded() && !m_stopRequested) {
        // The network takes no virtual time: a response lands in the frame after its
        // request, so runs repeat. A server that does not answer in time stops holding
        // the clock; waiting resumes once nothing is in flight.
        if (waitForNetwork && !http.waitForIdle(kNetworkPatienceSeconds)) {
            eng::logWarning("headless: a request is still open after %.0f s; virtual time goes on",
                            kNetworkPatienceSeconds);
            waitForNetwork = false;
        } else if (!waitForNetwork && http.inFlight() == 0) {
            waitForNetwork = true;
        }
        // Nor does decoding a picture: an asynchronous load lands in the frame after its request.
        eng::TextureCache::getInstance().waitForAsyncLoads();
        eng::Clock::advance(kFrameSeconds);
        const auto started = std::chrono::steady_clock::now();
        director.mainLoop(static_cast<float>(kFrameSeconds));
        m_lastFrameSeconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        ++frame;
        for (const auto& hook : m_frameHooks) hook(frame);
    }
    m_report.setFrames(frame);
    m_report.setSeconds(static_cast<double>(frame) * kFrameSeconds);
    for (const auto& hook : m_finishHooks) hook();
    shutDown();

    if (!m_options.reportPath.empty() && !m_report.writeTo(m_options.reportPath)) {
        eng::logError("cannot write the report to %s", m_options.reportPath.c_str());
        return 1;
    }
    return 0;
}

}  // namespace host
