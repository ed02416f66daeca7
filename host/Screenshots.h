#pragma once

#include "HostOptions.h"

#include "engine/base/Types.h"
#include "engine/render/Renderer.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace host {

class HeadlessRunner;

// Pictures of a headless run: the last frame (--screenshot FILE) and one every SECONDS of
// virtual time (--screenshot-every SECONDS DIR). Only the frames to be saved are drawn, so a
// run without pictures spends nothing on drawing.
class Screenshots {
public:
    Screenshots(const HostOptions& options, int64_t totalFrames, eng::Size pixelSize);
    ~Screenshots();
    Screenshots(const Screenshots&) = delete;
    Screenshots& operator=(const Screenshots&) = delete;

    // Hooks into the runner's frames and its report; nothing when no picture was asked for.
    void attach(HeadlessRunner& runner);
    [[nodiscard]] const std::vector<std::string>& written() const { return m_written; }

private:
    // Where the frame's picture goes: the last frame and the series may both want it.
    [[nodiscard]] std::vector<std::string> pathsFor(int64_t frame) const;
    void arm(int64_t frame);
    void afterFrame(int64_t frame);

    std::string m_lastPath;
    std::string m_seriesDir;
    int64_t m_seriesEvery = 0;  // frames between pictures of the series; 0: no series
    int64_t m_totalFrames = 0;
    eng::Size m_pixelSize;
    std::unique_ptr<eng::Renderer> m_renderer;
    bool m_armed = false;
    std::vector<std::string> m_written;
};

}  // namespace host
