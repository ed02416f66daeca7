#pragma once

#include "HostOptions.h"
#include "RunReport.h"

#include "engine/scene/Application.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace host {

// Runs the application without a window on virtual time: every frame is exactly
// 1/60 s, the clock advances by that much and nothing sleeps.
class HeadlessRunner {
public:
    static constexpr double kFrameSeconds = 1.0 / 60.0;
    static constexpr float kDefaultFrameWidth = 621.f;
    static constexpr float kDefaultFrameHeight = 1104.f;
    // Real seconds a request may hold the virtual clock before the run goes on without it.
    static constexpr double kNetworkPatienceSeconds = 5.0;

    explicit HeadlessRunner(HostOptions options);
    ~HeadlessRunner();

    // The process exit code: 0 when the run completed.
    int run();

    // Called after each frame with its number (from 1); host features hook in here.
    void addFrameHook(std::function<void(int64_t frame)> hook);
    // Called once after the last frame, before the application shuts down.
    void addFinishHook(std::function<void()> hook);
    // The application's background / foreground transitions, as a phone would send them.
    void enterBackground();
    void enterForeground();

    // Real seconds the director's last frame took (update only: a headless frame draws
    // only when a picture is saved).
    [[nodiscard]] double lastFrameSeconds() const { return m_lastFrameSeconds; }
    // Ends the run after the frame in progress, as if its last frame had come.
    void stop() { m_stopRequested = true; }

    [[nodiscard]] RunReport& report() { return m_report; }
    [[nodiscard]] const HostOptions& options() const { return m_options; }

private:
    bool setUp();
    void shutDown();

    HostOptions m_options;
    RunReport m_report;
    std::unique_ptr<eng::Application> m_app;
    std::vector<std::function<void(int64_t)>> m_frameHooks;
    std::vector<std::function<void()>> m_finishHooks;
    bool m_inBackground = false;
    bool m_stopRequested = false;
    double m_lastFrameSeconds = 0.0;
};

}  // namespace host
