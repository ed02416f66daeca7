/*
 * Draws and saves chosen frames of a headless run through an offscreen renderer. attach() makes
 * the renderer, hooks into the runner and arms frame 1; after each frame afterFrame() saves what
 * pathsFor() asks for and arms the next one. Arming means handing the renderer to the director, so
 * it has one only during frames that will be saved.
 */
#include "Screenshots.h"

#include "HeadlessRunner.h"

#include "engine/base/Log.h"
#include "engine/fs/FileUtils.h"
#include "engine/scene/Director.h"

#include <cmath>
#include <cstdio>

namespace host {

Screenshots::Screenshots(const HostOptions& options, int64_t totalFrames, eng::Size pixelSize)
    : m_lastPath(options.screenshotPath),
      m_seriesDir(options.screenshotDir),
      m_totalFrames(totalFrames),
      m_pixelSize(pixelSize) {
    if (!m_seriesDir.empty()) {
        // An interval under half a frame rounds to 0, which would read as "no series"; the lower
        // bound of 1 makes it every frame instead.
        m_seriesEvery =
            std::max<int64_t>(1, std::llround(options.screenshotEvery / HeadlessRunner::kFrameSeconds));
        if (m_seriesDir.back() != '/') m_seriesDir += '/';
    }
}

Screenshots::~Screenshots() {
    // The director holds a plain pointer to m_renderer, so it must let go before the member is
    // destroyed.
    if (m_armed) eng::Director::getInstance().setRenderer(nullptr);
}

void Screenshots::attach(HeadlessRunner& runner) {
    if (m_lastPath.empty() && m_seriesDir.empty()) return;
    if (!m_seriesDir.empty() && !eng::FileUtils::getInstance().createDirectory(m_seriesDir)) {
        eng::logError("cannot create the screenshot directory %s", m_seriesDir.c_str());
        m_seriesDir.clear();
        m_seriesEvery = 0;
    }
    if (!m_lastPath.empty()) {
        const size_t slash = m_lastPath.find_last_of('/');
        if (slash != std::string::npos && slash > 0)
            eng::FileUtils::getInstance().createDirectory(m_lastPath.substr(0, slash));
    }
    m_renderer = eng::Renderer::createOffscreen(static_cast<int>(m_pixelSize.width),
                                                static_cast<int>(m_pixelSize.height));
    if (!m_renderer) return;  // logged by the renderer; the run goes on without pictures
    // This hook and the report field both capture `this`: the object has to outlive the runner's
    // frames and the writing of its report.
    runner.addFrameHook([this](int64_t frame) { afterFrame(frame); });
    runner.report().addField("screenshots", [this](JsonWriter& json) {
        json.StartArray();
        for (const std::string& path : m_written) json.String(path.c_str());
        json.EndArray();
    });
    arm(1);
}

std::vector<std::string> Screenshots::pathsFor(int64_t frame) const {
    std::vector<std::string> paths;
    // With a series every 30 frames and 60 in total, frame 30 gives frame_000030.png, and frame 60
    // gives frame_000060.png and the single picture.
    if (m_seriesEvery > 0 && frame % m_seriesEvery == 0) {
        char name[32];
        std::snprintf(name, sizeof name, "frame_%06lld.png", static_cast<long long>(frame));
        paths.push_back(m_seriesDir + name);
    }
    if (!m_lastPath.empty() && frame == m_totalFrames) paths.push_back(m_lastPath);
    return paths;
}

// Draws the coming frame only when it is to be saved.
void Screenshots::arm(int64_t frame) {
    m_armed = !pathsFor(frame).empty();
    eng::Director::getInstance().setRenderer(m_armed ? m_renderer.get() : nullptr);
}

void Screenshots::afterFrame(int64_t frame) {
    for (const std::string& path : pathsFor(frame)) {
        if (m_renderer->saveToPng(path)) {
            m_written.push_back(path);
        } else {
            eng::logError("cannot write the screenshot %s", path.c_str());
        }
    }
    // The renderer has to be in place before a frame is drawn, so the decision is made one frame
    // ahead.
    arm(frame + 1);
}

}  // namespace host
