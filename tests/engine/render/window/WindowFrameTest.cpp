// The picture a window presents against the offscreen software frame of the same scene: the
// title's background, two halves laid edge to edge across the screen's middle. Needs a
// display; on SDL's dummy driver or without one it skips.
#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"
#include "engine/fs/FileUtils.h"
#include "engine/render/FrameFit.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/sdl/SdlRenderer.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Node.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kFrameWidth = 641;
constexpr int kFrameHeight = 1140;
constexpr float kDesignWidth = 1242;
constexpr eng::Color4B kBars{20, 40, 60, 255};

struct Difference {
    double mean = 0;      // over the whole picture, per channel
    double worstRow = 0;  // the row whose mean is farthest off: a line shows here
    int row = -1;
    double worstColumn = 0;
    int column = -1;
    std::vector<double> rows;  // each row's mean
};

// The frame filtered as a GPU scales a texture: bilinear between the four nearest texels.
double channelAt(const eng::Image& frame, double x, double y, int channel) {
    const int x0 = static_cast<int>(std::floor(x));
    const int y0 = static_cast<int>(std::floor(y));
    const double fx = x - x0;
    const double fy = y - y0;
    auto at = [&](int px, int py) {
        const eng::Color4B c =
            frame.pixelAt(std::clamp(px, 0, frame.getWidth() - 1), std::clamp(py, 0, frame.getHeight() - 1));
        return static_cast<double>(channel == 0 ? c.r : channel == 1 ? c.g : c.b);
    };
    return (at(x0, y0) * (1 - fx) + at(x0 + 1, y0) * fx) * (1 - fy) +
           (at(x0, y0 + 1) * (1 - fx) + at(x0 + 1, y0 + 1) * fx) * fy;
}

// `presented`'s `area` against the frame scaled into it. Two rasterisers repeat different
// texel rows when they scale nearest, so a pixel counts as matching when the frame a pixel
// either way matches it; a line matches nowhere.
Difference compare(const eng::Image& presented, const eng::Rect& area, const eng::Image& frame) {
    const int x0 = static_cast<int>(area.origin.x);
    const int y0 = static_cast<int>(area.origin.y);
    const int w = static_cast<int>(area.size.width);
    const int h = static_cast<int>(area.size.height);
    const double sx = static_cast<double>(frame.getWidth()) / w;
    const double sy = static_cast<double>(frame.getHeight()) / h;
    std::vector<double> rows(h, 0.0);
    std::vector<double> columns(w, 0.0);
    double total = 0;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const eng::Color4B a = presented.pixelAt(x0 + x, y0 + y);
            const double fx = (x + 0.5) * sx - 0.5;
            const double fy = (y + 0.5) * sy - 0.5;
            double d = 255;
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    const double e = (std::abs(a.r - channelAt(frame, fx + dx, fy + dy, 0)) +
                                      std::abs(a.g - channelAt(frame, fx + dx, fy + dy, 1)) +
                                      std::abs(a.b - channelAt(frame, fx + dx, fy + dy, 2))) /
                                     3.0;
                    d = std::min(d, e);
                }
            }
            rows[y] += d / w;
            columns[x] += d / h;
            total += d;
        }
    }
    Difference out;
    out.rows = rows;
    out.mean = total / (static_cast<double>(w) * h);
    for (int y = 0; y < h; ++y)
        if (rows[y] > out.worstRow) out.worstRow = rows[y], out.row = y;
    for (int x = 0; x < w; ++x)
        if (columns[x] > out.worstColumn) out.worstColumn = columns[x], out.column = x;
    return out;
}

class WindowFrameTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The test's registration empties the variable so that SDL picks the display's driver.
        if (const char* driver = std::getenv("SDL_VIDEODRIVER"); driver != nullptr && *driver == '\0')
            unsetenv("SDL_VIDEODRIVER");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "no display: " << SDL_GetError();
        m_video = true;
        const std::string driver = SDL_GetCurrentVideoDriver();
        if (driver == "dummy" || driver == "offscreen")
            GTEST_SKIP() << "SDL's " << driver << " driver shows nothing";
        m_window = SDL_CreateWindow("frame test", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kFrameWidth,
                                    kFrameHeight, SDL_WINDOW_SHOWN);
        ASSERT_NE(m_window, nullptr) << SDL_GetError();
        eng::FileUtils::getInstance().setSearchPaths({MIREL_RESOURCES_DIR});
        ASSERT_TRUE(eng::SpriteFrameCache::getInstance().addSpriteFramesWithFile("ui/title.plist"));
        buildTitle();
    }

    void TearDown() override {
        m_scene = nullptr;
        eng::SpriteFrameCache::getInstance().removeSpriteFramesFromFile("ui/title.plist");
        eng::AutoreleasePool::getInstance().clear();
        if (m_window != nullptr) SDL_DestroyWindow(m_window);
        if (m_video) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    // As the title lays it out: the halves at twice their size, centred on the screen, so the
    // seam between them crosses the screen's middle.
    void buildTitle() {
        m_scene = eng::Node::create();
        const float visibleHeight = kDesignWidth * kFrameHeight / kFrameWidth;
        eng::Sprite* bottom = eng::Sprite::createWithSpriteFrameName("title01.png");
        eng::Sprite* top = eng::Sprite::createWithSpriteFrameName("title02.png");
        ASSERT_TRUE(bottom && top);
        const float half = bottom->getContentSize().height * 2;
        for (auto [sprite, y] :
             {std::pair{bottom, visibleHeight / 2 - half}, std::pair{top, visibleHeight / 2}}) {
            sprite->setAnchorPoint(eng::Vec2(0, 0));
            sprite->setScale(2);
            sprite->setPosition(0, y);
            m_scene->addChild(sprite);
        }
    }

    void draw(eng::Renderer& renderer) {
        renderer.setDesignWidth(kDesignWidth);
        renderer.beginFrame(kBars);
        m_scene->visit(renderer, eng::AffineTransform::Identity, false);
        renderer.endFrame();
    }

    bool m_video = false;
    SDL_Window* m_window = nullptr;
    eng::RefPtr<eng::Node> m_scene;
};

// A window showing the screen smaller than it is draws it at that size (no pixels drawn only to
// be scaled away); a window as large as the screen or larger draws the whole screen and scales it.
TEST_F(WindowFrameTest, TheWindowShowsTheSoftwareFrameWithNoLineAtAnySize) {
    auto window = eng::sdl::SdlRenderer::createForWindow(m_window, kFrameWidth, kFrameHeight);
    ASSERT_TRUE(window);
    std::printf("window renderer: %s\n", window->isAccelerated() ? "accelerated" : "software");

    // Pixel for pixel first, then letterboxed in a landscape window, then scaled up.
    for (const auto& [w, h] : {std::pair{kFrameWidth, kFrameHeight}, std::pair{900, 700}}) {
        SDL_SetWindowSize(m_window, w, h);
        SDL_PumpEvents();
        int shownW = 0;
        int shownH = 0;
        SDL_GetWindowSize(m_window, &shownW, &shownH);
        if (shownW != w || shownH != h) {
            std::printf("%dx%d: the display keeps the window at %dx%d; skipped\n", w, h, shownW, shownH);
            continue;
        }
        const eng::FrameFit fit(eng::Size(kFrameWidth, kFrameHeight), eng::Size(w, h));
        const eng::Rect& area = fit.getArea();
        const bool smaller = area.size.width < kFrameWidth;
        const int drawnW = smaller ? static_cast<int>(area.size.width) : kFrameWidth;
        const int drawnH = smaller ? static_cast<int>(area.size.height) : kFrameHeight;
        auto software = eng::sdl::SdlRenderer::createOffscreen(drawnW, drawnH);
        ASSERT_TRUE(software);
        draw(*software);
        const eng::Image reference = software->readPixels();

        draw(*window);
        const eng::Image shown = window->readWindowPixels();
        ASSERT_EQ(shown.getWidth(), w);
        ASSERT_EQ(shown.getHeight(), h);
        const Difference d = compare(shown, area, reference);
        std::printf("%dx%d: drawn at %dx%d, mean %.2f, worst row %.2f (y %d), worst column %.2f (x %d)\n", w,
                    h, drawnW, drawnH, d.mean, d.worstRow, d.row, d.worstColumn, d.column);
        if (smaller) {
            // Drawn small, thin outlines fall on other texels in another rasteriser; the seam
            // across the middle must still match.
            EXPECT_LT(d.mean, 1.0) << w << "x" << h;
            for (int y = drawnH / 2 - 2; y <= drawnH / 2 + 2; ++y) EXPECT_LT(d.rows[y], 3.0) << "row " << y;
        } else {
            const bool exact = !fit.isSmooth();
            EXPECT_LT(d.mean, exact ? 1.0 : 2.0) << w << "x" << h;
            EXPECT_LT(d.worstRow, exact ? 3.0 : 10.0) << w << "x" << h << ", row " << d.row;
            EXPECT_LT(d.worstColumn, exact ? 3.0 : 10.0) << w << "x" << h << ", column " << d.column;
        }
        // The bars are the clear colour, and the frame (read alone) is the software one.
        if (area.origin.x >= 1) {
            EXPECT_EQ(shown.pixelAt(0, h / 2), kBars);
            EXPECT_EQ(shown.pixelAt(w - 1, h / 2), kBars);
        }
        const eng::Image alone = window->readPixels();
        ASSERT_EQ(alone.getWidth(), drawnW);
        ASSERT_EQ(alone.getHeight(), drawnH);
        const Difference apart = compare(alone, eng::Rect(0, 0, drawnW, drawnH), reference);
        EXPECT_LT(apart.mean, 1.0);
    }
}

// A 200x300 window on SDL's offscreen video driver, which gives a window without a display,
// drawn in software for a 200x300 screen.
class WindowFrames : public ::testing::Test {
protected:
    void SetUp() override {
        if (SDL_VideoInit("offscreen") != 0) GTEST_SKIP() << "no offscreen video: " << SDL_GetError();
        m_video = true;
        sdlWindow = SDL_CreateWindow("frames", 0, 0, 200, 300, SDL_WINDOW_HIDDEN);
        ASSERT_NE(sdlWindow, nullptr) << SDL_GetError();
        window = eng::sdl::SdlRenderer::createForWindow(sdlWindow, 200, 300, false);
        ASSERT_TRUE(window);
    }
    void TearDown() override {
        window.reset();
        if (sdlWindow != nullptr) SDL_DestroyWindow(sdlWindow);
        if (m_video) SDL_VideoQuit();
    }

    SDL_Window* sdlWindow = nullptr;
    std::unique_ptr<eng::sdl::SdlRenderer> window;

private:
    bool m_video = false;
};

// A frame drawn exactly as the one the window shows is neither drawn nor presented again; any
// change, or a window that needs a frame of another size, is.
TEST_F(WindowFrames, AnUnchangedFrameIsNotDrawnAgain) {
    eng::RefPtr<eng::Node> scene = eng::Node::create();
    eng::LayerColor* panel = eng::LayerColor::create(eng::Color4B{200, 0, 0, 255}, 100, 100);
    ASSERT_NE(panel, nullptr);
    scene->addChild(panel);
    const auto draw = [&] {
        window->setDesignWidth(200);
        window->beginFrame(kBars);
        scene->visit(*window, eng::AffineTransform::Identity, false);
        window->endFrame();
    };
    const auto shownAt = [&](int x, int y) { return window->readWindowPixels().pixelAt(x, y); };

    draw();
    EXPECT_EQ(window->getPresentedFrames(), 1u);
    EXPECT_EQ(shownAt(10, 290), (eng::Color4B{200, 0, 0, 255}));
    draw();
    draw();
    EXPECT_EQ(window->getPresentedFrames(), 1u);
    EXPECT_EQ(shownAt(10, 290), (eng::Color4B{200, 0, 0, 255})) << "the window still shows it";

    const struct {
        const char* what;
        std::function<void()> change;
    } changes[] = {
        {"moved", [&] { panel->setPosition(50, 0); }},
        {"recoloured",
         [&] {
             panel->setColor(eng::Color3B{0, 0, 200});
         }},
        {"hidden", [&] { panel->setVisible(false); }},
        {"a window shown smaller", [&] { SDL_SetWindowSize(sdlWindow, 100, 150); }},
    };
    uint64_t presented = window->getPresentedFrames();
    for (const auto& c : changes) {
        SCOPED_TRACE(c.what);
        c.change();
        draw();
        EXPECT_EQ(window->getPresentedFrames(), ++presented);
        draw();
        EXPECT_EQ(window->getPresentedFrames(), presented);
    }
    EXPECT_EQ(shownAt(5, 145), kBars) << "the hidden panel is gone from the window";
}

// Pictures need half their detail only while the window draws the screen at half its size or
// less, both ways.
TEST_F(WindowFrames, HalfDetailWhileTheScreenIsShownAtHalfItsSizeOrLess) {
    EXPECT_EQ(window->getTextureDetail(), eng::TextureDetail::Full);
    const struct {
        int w, h;
        eng::TextureDetail detail;
    } sizes[] = {
        {100, 150, eng::TextureDetail::Half},  // exactly half
        {300, 120, eng::TextureDetail::Half},  // landscape: the height decides
        {101, 152, eng::TextureDetail::Full}, {60, 90, eng::TextureDetail::Half},
        {400, 600, eng::TextureDetail::Full},
    };
    for (const auto& s : sizes) {
        SDL_SetWindowSize(sdlWindow, s.w, s.h);
        window->beginFrame(kBars);
        window->endFrame();
        EXPECT_EQ(window->getTextureDetail(), s.detail) << s.w << "x" << s.h;
    }
}

}  // namespace
