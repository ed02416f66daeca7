#pragma once

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/fs/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace enginetest {

namespace fs = std::filesystem;

constexpr eng::Color4B kRed{255, 0, 0, 255};
constexpr eng::Color4B kGreen{0, 255, 0, 255};
constexpr eng::Color4B kBlue{0, 0, 255, 255};
constexpr eng::Color4B kWhite{255, 255, 255, 255};
constexpr eng::Color4B kBlack{0, 0, 0, 255};
constexpr eng::Color4B kClear{0, 0, 0, 0};

// An image filled by a function of (x, y), y counted from the top row.
inline eng::Image makeImage(int w, int h, const std::function<eng::Color4B(int, int)>& colorAt) {
    std::vector<uint8_t> pixels(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const eng::Color4B c = colorAt(x, y);
            uint8_t* p = &pixels[(static_cast<size_t>(y) * w + x) * 4];
            p[0] = c.r;
            p[1] = c.g;
            p[2] = c.b;
            p[3] = c.a;
        }
    }
    return eng::Image(w, h, std::move(pixels));
}

inline eng::Image solidImage(int w, int h, eng::Color4B c) {
    return makeImage(w, h, [c](int, int) { return c; });
}

// A pixel of a rendered frame addressed the way the scene sees it: y up from the bottom row.
inline eng::Color4B pixelUp(const eng::Image& image, int x, int yUp) {
    return image.pixelAt(x, image.getHeight() - 1 - yUp);
}

inline bool near(eng::Color4B a, eng::Color4B b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance && std::abs(a.a - b.a) <= tolerance;
}

inline std::string describe(eng::Color4B c) {
    return "(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + "," +
           std::to_string(c.a) + ")";
}

// A temp directory first on the resource search path (then `laterSearchPaths()`) and
// holding the writable directory, a recorder of warnings and errors, and drawing of a
// node alone on an offscreen target, one design unit a pixel.
class TempResourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "mirel-engine-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        m_dir = pattern + "/";
        auto& files = eng::FileUtils::getInstance();
        m_savedPaths = files.getSearchPaths();
        std::vector<std::string> paths{m_dir};
        for (auto& p : laterSearchPaths()) paths.push_back(p);
        files.setSearchPaths(paths);
        files.setWritablePath(m_dir + "writable/");
        m_sink = eng::Log::addSink([this](eng::LogLevel level, const std::string& text) {
            if (level >= eng::LogLevel::Warning) m_logged.push_back(text);
        });
    }

    void TearDown() override {
        eng::AutoreleasePool::getInstance().clear();
        eng::Log::removeSink(m_sink);
        eng::FileUtils::getInstance().setSearchPaths(m_savedPaths);
        fs::remove_all(m_dir);
    }

    [[nodiscard]] virtual std::vector<std::string> laterSearchPaths() const { return {}; }

    // Writes a file into the temp dir and answers its name relative to the search path.
    std::string writeText(const std::string& name, const std::string& bytes) {
        fs::create_directories(fs::path(m_dir + name).parent_path());
        std::ofstream(m_dir + name, std::ios::binary) << bytes;
        return name;
    }

    std::string writePng(const std::string& name, const eng::Image& image) {
        fs::create_directories(fs::path(m_dir + name).parent_path());
        EXPECT_TRUE(image.savePng(m_dir + name));
        return name;
    }

    [[nodiscard]] bool loggedLine(const std::string& text) const {
        for (const auto& line : m_logged) {
            if (line.find(text) != std::string::npos) return true;
        }
        return false;
    }

    static eng::Image render(eng::Node* root, int w, int h, eng::Color4B clear = kBlack) {
        auto renderer = eng::Renderer::createOffscreen(w, h);
        EXPECT_NE(renderer, nullptr);
        if (!renderer) return eng::Image{};
        renderer->setDesignWidth(static_cast<float>(w));
        renderer->beginFrame(clear);
        root->visit(*renderer, eng::AffineTransform::Identity, true);
        renderer->endFrame();
        return renderer->readPixels();
    }

    std::string m_dir;
    std::vector<std::string> m_logged;

private:
    std::vector<std::string> m_savedPaths;
    int m_sink = 0;
};

}  // namespace enginetest
