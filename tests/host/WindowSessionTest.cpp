// The window's events as the game receives them, on SDL's dummy video driver.
#include "WindowSession.h"

#include "engine/audio/AudioEngine.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListenerKeyboard.h"
#include "engine/event/EventListenerTouch.h"
#include "engine/event/Touch.h"
#include "engine/render/FrameFit.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using host::WindowSession;

// Feeds hand-made SDL events to a WindowSession and checks what comes out at the game's end. Touch
// and key listeners on a layer write to a log, touch positions go to a second list, and the
// application object counts its trips to the background and back. One director frame follows each
// fed event, so its effect is there before the next one. Positions pass through three sizes: the
// window's pixels, the 540x960 frame, and 1242x2208 design units with y pointing up.
class CountingApp : public eng::Application {
public:
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override { ++background; }
    void applicationWillEnterForeground() override { ++foreground; }
    int background = 0;
    int foreground = 0;
};

class WindowSessionTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The video subsystem must be up before a window can be made. A failed assertion leaves
        // the rest of the setup undone, but TearDown still runs.
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS), 0) << SDL_GetError();
        // The window shows the 540x960 phone screen at half size.
        m_window = SDL_CreateWindow("test", 0, 0, 270, 480, SDL_WINDOW_HIDDEN);
        ASSERT_NE(m_window, nullptr) << SDL_GetError();
        eng::AudioEngine::useSilentBackend();
        auto& director = eng::Director::getInstance();
        director.reset();
        auto* view = eng::GLView::create("test");
        view->setFrameSize(540, 960);
        // Both sizes have the same shape: 1242 / 540 = 2.3 and 960 * 2.3 = 2208, so the design
        // fills the frame. In the 270x480 window one pixel is 4.6 design units.
        view->setDesignResolutionSize(1242, 2208, eng::ResolutionPolicy::FixedWidth);
        director.setOpenGLView(view);

        auto* scene = eng::Scene::create();
        auto* layer = eng::Layer::create();
        scene->addChild(layer);
        auto* touches = eng::EventListenerTouchAllAtOnce::create();
        // Makes one handler per phase. Each touch adds one log entry, such as "began0", and one
        // point, so as long as no key is logged the two lists share their indexes.
        auto record = [this](const char* phase) {
            return [this, phase](const std::vector<eng::Touch*>& list, eng::Event*) {
                for (auto* t : list) {
                    m_log.push_back(std::string(phase) + std::to_string(t->getId()));
                    m_points.push_back(t->getLocation());
                }
            };
        };
        touches->onTouchesBegan = record("began");
        touches->onTouchesMoved = record("moved");
        touches->onTouchesEnded = record("ended");
        touches->onTouchesCancelled = record("cancelled");
        director.getEventDispatcher()->addEventListenerWithSceneGraphPriority(touches, layer);
        auto* keys = eng::EventListenerKeyboard::create();
        keys->onKeyPressed = [this](eng::EventKeyboard::KeyCode code, eng::Event*) {
            m_log.push_back("key" + std::to_string(static_cast<int>(code)));
        };
        director.getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, layer);
        director.runWithScene(scene);
        director.mainLoop(1.f / 60);
    }

    void TearDown() override {
        // SDL keeps the modifier state for the whole process, so a test that stopped with Ctrl
        // held would otherwise pass it on.
        SDL_SetModState(KMOD_NONE);
        // The listeners hold a pointer to this fixture, so the director is reset while the fixture
        // still exists.
        eng::Director::getInstance().reset();
        if (m_window) SDL_DestroyWindow(m_window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }

    // A motion holds the left button unless `held` says otherwise.
    static SDL_Event mouse(Uint32 type, int x, int y, bool held = true) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
            e.motion.state = held ? SDL_BUTTON_LMASK : 0;
        } else {
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = x;
            e.button.y = y;
        }
        return e;
    }
    // SDL's finger: x and y are fractions of the window.
    static SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    }
    static SDL_Event window(Uint8 event) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = event;
        return e;
    }
    static SDL_Event key(Uint32 type, SDL_Keycode sym) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = sym;
        return e;
    }

    // Expects the session to go on. An event that ends it has to be given to handle() directly.
    void feed(WindowSession& session, const SDL_Event& e) {
        EXPECT_TRUE(session.handle(e));
        eng::Director::getInstance().mainLoop(1.f / 60);
    }

    SDL_Window* m_window = nullptr;
    CountingApp m_app;
    std::vector<std::string> m_log;
    std::vector<eng::Vec2> m_points;
};

TEST_F(WindowSessionTest, TheMouseIsFingerZeroInTheGamesCoordinates) {
    WindowSession session(m_app, m_window, eng::Size(540, 960));
    feed(session, mouse(SDL_MOUSEBUTTONDOWN, 135, 120));  // a quarter down the middle
    feed(session, mouse(SDL_MOUSEMOTION, 135, 240));
    feed(session, mouse(SDL_MOUSEBUTTONUP, 135, 240));
    feed(session, mouse(SDL_MOUSEMOTION, 10, 10, false));  // no button: no touch
    EXPECT_EQ(m_log, (std::vector<std::string>{"began0", "moved0", "ended0"}));
    ASSERT_EQ(m_points.size(), 3u);
    // A window pixel is two frame pixels, about five design units: its centre is taken.
    EXPECT_NEAR(m_points[0].x, 621, 3);
    EXPECT_NEAR(m_points[0].y, 2208 * 0.75, 3);
    EXPECT_NEAR(m_points[2].y, 2208 * 0.5, 3);
}

// The button released outside the window, or while another window holds the mouse: the press
// is cancelled as soon as the window can tell, and the next press is a tap like any other.
TEST_F(WindowSessionTest, APressWhoseReleaseWasLostIsCancelledAndTheNextPressIsTaken) {
    struct Case {
        const char* name;
        SDL_Event tells;  // what shows the window that the release was lost
        std::vector<std::string> log;
    };
    const Case cases[] = {
        {"the pointer comes back with no button held",
         mouse(SDL_MOUSEMOTION, 100, 100, false),
         {"began0", "cancelled0", "began0", "ended0"}},
        {"the next press comes first",
         mouse(SDL_MOUSEBUTTONDOWN, 135, 240),
         {"began0", "cancelled0", "began0", "ended0"}},
    };
    for (const Case& c : cases) {
        m_log.clear();
        WindowSession session(m_app, m_window, eng::Size(540, 960));
        feed(session, mouse(SDL_MOUSEBUTTONDOWN, 135, 120));
        feed(session, c.tells);
        if (c.tells.type != SDL_MOUSEBUTTONDOWN) feed(session, mouse(SDL_MOUSEBUTTONDOWN, 135, 240));
        feed(session, mouse(SDL_MOUSEBUTTONUP, 135, 240));
        EXPECT_EQ(m_log, c.log) << c.name;
    }
}

// A finger whose lift the system dropped comes down again: the old touch is cancelled and
// the new one is a tap like any other.
TEST_F(WindowSessionTest, AFingerDownAgainCancelsItsLostTouchAndTaps) {
    WindowSession session(m_app, m_window, eng::Size(540, 960));
    feed(session, finger(SDL_FINGERDOWN, 9, 0.5f, 0.25f));
    feed(session, finger(SDL_FINGERDOWN, 9, 0.5f, 0.5f));
    feed(session, finger(SDL_FINGERUP, 9, 0.5f, 0.5f));
    EXPECT_EQ(m_log, (std::vector<std::string>{"began0", "cancelled0", "began0", "ended0"}));
}

TEST_F(WindowSessionTest, InALandscapeWindowTheBarsTakeNoTouch) {
    // The 540x960 frame at half size, 345 pixels of bar on either side.
    SDL_SetWindowSize(m_window, 960, 480);
    WindowSession session(m_app, m_window, eng::Size(540, 960));
    feed(session, mouse(SDL_MOUSEBUTTONDOWN, 100, 240));  // the left bar
    feed(session, mouse(SDL_MOUSEBUTTONUP, 100, 240));
    // 0.95 of 960 is pixel 912, and the picture ends at 345 + 270 = 615.
    feed(session, finger(SDL_FINGERDOWN, 7, 0.95f, 0.5f));  // the right bar
    feed(session, finger(SDL_FINGERUP, 7, 0.95f, 0.5f));
    EXPECT_TRUE(m_log.empty());
    feed(session, mouse(SDL_MOUSEBUTTONDOWN, 345 + 135, 120));
    feed(session, mouse(SDL_MOUSEMOTION, 10, 120));  // dragged onto the bar: held at the edge
    feed(session, mouse(SDL_MOUSEBUTTONUP, 10, 120));
    EXPECT_EQ(m_log, (std::vector<std::string>{"began0", "moved0", "ended0"}));
    ASSERT_EQ(m_points.size(), 3u);
    EXPECT_NEAR(m_points[0].x, 621, 3);
    EXPECT_NEAR(m_points[0].y, 2208 * 0.75, 3);
    // Point 1 is the move. The drag began inside the picture, so it is still reported, with x
    // clamped to the left edge.
    EXPECT_FLOAT_EQ(m_points[1].x, 0);
}

TEST_F(WindowSessionTest, AtAnyWindowSizeAClickLandsWhereThePictureShowsIt) {
    // The start button's place on the 540x960 frame, in frame pixels and in design units.
    const eng::Vec2 button(270, 960 - 512 * 960 / 2208.f);
    // The first size has the frame's shape. The next four are wider and get bars at the sides;
    // 400x1400 is taller and gets them above and below.
    for (const auto& [w, h] : {std::pair{270, 480}, std::pair{900, 700}, std::pair{500, 500},
                               std::pair{60, 40}, std::pair{3840, 2160}, std::pair{400, 1400}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        SDL_SetWindowSize(m_window, w, h);
        WindowSession session(m_app, m_window, eng::Size(540, 960));
        const eng::FrameFit fit(eng::Size(540, 960), eng::Size(w, h));
        const eng::Vec2 at = fit.toWindow(button);
        // All sizes share one fixture, so the entries of the size before must go first.
        m_log.clear();
        m_points.clear();
        // The cast drops the fraction, so the click can fall short of the exact place by almost a
        // pixel.
        feed(session, mouse(SDL_MOUSEBUTTONDOWN, static_cast<int>(at.x), static_cast<int>(at.y)));
        feed(session, mouse(SDL_MOUSEBUTTONUP, static_cast<int>(at.x), static_cast<int>(at.y)));
        ASSERT_EQ(m_log, (std::vector<std::string>{"began0", "ended0"}));
        // Within one window pixel of the button's centre, in design units.
        const float slack = 1242 / fit.getArea().size.width + 0.5f;
        EXPECT_NEAR(m_points[0].x, 621, slack);
        EXPECT_NEAR(m_points[0].y, 512, slack);
        // A bar, where the window has one, is nothing.
        const eng::Rect& area = fit.getArea();
        // A bar thinner than one pixel has no pixel of its own to click, so it is left out.
        if (area.origin.x >= 1) feed(session, mouse(SDL_MOUSEBUTTONDOWN, 0, static_cast<int>(at.y)));
        if (area.origin.y >= 1) feed(session, mouse(SDL_MOUSEBUTTONDOWN, static_cast<int>(at.x), h - 1));
        EXPECT_EQ(m_log.size(), 2u);
        session.cancelTouches();
    }
}

TEST_F(WindowSessionTest, FingersAreTheGamesFingersAndTheirMouseTwinsAreDropped) {
    WindowSession session(m_app, m_window, eng::Size(540, 960));
    // SDL posts the mouse event it makes of a finger just before the finger's own.
    SDL_Event twin = mouse(SDL_MOUSEBUTTONDOWN, 135, 120);
    // This id marks a mouse event that SDL made from a touch. If it were taken, the log would hold
    // an extra "began0".
    twin.button.which = SDL_TOUCH_MOUSEID;
    feed(session, twin);
    feed(session, finger(SDL_FINGERDOWN, 41, 0.5f, 0.25f));
    // SDL's ids are arbitrary; the game's numbers follow the order of arrival, so 41 becomes 0 and
    // 42 becomes 1.
    feed(session, finger(SDL_FINGERDOWN, 42, 0.25f, 0.5f));  // a second finger at once
    feed(session, finger(SDL_FINGERMOTION, 41, 0.5f, 0.5f));
    twin.type = SDL_MOUSEMOTION;
    twin.motion.which = SDL_TOUCH_MOUSEID;
    feed(session, twin);
    feed(session, finger(SDL_FINGERUP, 41, 0.5f, 0.5f));
    feed(session, finger(SDL_FINGERUP, 42, 0.25f, 0.5f));
    // A newly built event loses the mark, so it is set again.
    twin = mouse(SDL_MOUSEBUTTONUP, 135, 240);
    twin.button.which = SDL_TOUCH_MOUSEID;
    feed(session, twin);
    EXPECT_EQ(m_log, (std::vector<std::string>{"began0", "began1", "moved0", "ended0", "ended1"}));
    ASSERT_EQ(m_points.size(), 5u);
    EXPECT_NEAR(m_points[0].x, 621, 1);
    EXPECT_NEAR(m_points[0].y, 2208 * 0.75, 1);
    EXPECT_NEAR(m_points[1].x, 1242 * 0.25, 1);
    EXPECT_NEAR(m_points[2].y, 2208 * 0.5, 1);
    // With the fingers up, the real mouse is finger 0 again.
    feed(session, mouse(SDL_MOUSEBUTTONDOWN, 135, 120));
    EXPECT_EQ(m_log.back(), "began0");
}

TEST_F(WindowSessionTest, F11AndAltEnterToggleFullscreenAndF12AsksForAScreenshot) {
    WindowSession session(m_app, m_window, eng::Size(540, 960));
    int shots = 0;
    session.onScreenshot([&shots] { ++shots; });
    feed(session, key(SDL_KEYDOWN, SDLK_F11));
    EXPECT_TRUE(session.settings().fullscreen);
    SDL_Event altEnter = key(SDL_KEYDOWN, SDLK_RETURN);
    // A key event carries its own modifiers, so SDL's global state is not needed here.
    altEnter.key.keysym.mod = KMOD_LALT;
    feed(session, altEnter);
    EXPECT_FALSE(session.settings().fullscreen);
    feed(session, key(SDL_KEYDOWN, SDLK_RETURN));  // Enter alone is nothing
    EXPECT_FALSE(session.settings().fullscreen);
    feed(session, key(SDL_KEYDOWN, SDLK_F12));
    EXPECT_EQ(shots, 1);
    // The shortcuts stay with the session: none reached the game's key listener.
    EXPECT_TRUE(m_log.empty());
}

// The picture is lost when the window is mapped, exposed or resized: the last frame is shown
// again, also in the background, where the game draws nothing (a window manager starting after
// the game maps the window anew, and takes its focus for a while).
TEST_F(WindowSessionTest, EveryExposeMapAndResizeShowsTheLastFrameAgainEvenInTheBackground) {
    SDL_ShowWindow(m_window);
    WindowSession session(m_app, m_window, eng::Size(540, 960));
    int redraws = 0;
    session.onRedraw([&redraws] { ++redraws; });
    feed(session, window(SDL_WINDOWEVENT_FOCUS_LOST));
    ASSERT_TRUE(session.inBackground());
    struct Case {
        Uint8 event;
        int redraws;
    };
    for (const Case& c : {Case{SDL_WINDOWEVENT_EXPOSED, 1}, Case{SDL_WINDOWEVENT_SHOWN, 1},
                          Case{SDL_WINDOWEVENT_SIZE_CHANGED, 1}, Case{SDL_WINDOWEVENT_MAXIMIZED, 1},
                          Case{SDL_WINDOWEVENT_MOVED, 0}, Case{SDL_WINDOWEVENT_ENTER, 0}}) {
        SCOPED_TRACE(static_cast<int>(c.event));
        redraws = 0;
        feed(session, window(c.event));
        EXPECT_EQ(redraws, c.redraws);
    }
    // Out of sight there is nothing to show.
    SDL_HideWindow(m_window);
    redraws = 0;
    feed(session, window(SDL_WINDOWEVENT_EXPOSED));
    EXPECT_EQ(redraws, 0);
}

// With no window manager to ask, the window covers its display itself and comes back to where
// it was; a window manager that starts meanwhile is handed the fullscreen window.
TEST_F(WindowSessionTest, F11WorksWithoutAWindowManagerAndHandsOverToOneThatStarts) {
    SDL_ShowWindow(m_window);
    WindowSession session(m_app, m_window, eng::Size(540, 960));
    bool manager = false;
    session.setWindowManagerCheck([&manager] { return manager; });
    SDL_Rect display;
    ASSERT_EQ(SDL_GetDisplayBounds(0, &display), 0);
    int w = 0;
    int h = 0;

    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        feed(session, key(SDL_KEYDOWN, SDLK_F11));
        SDL_GetWindowSize(m_window, &w, &h);
        EXPECT_EQ(w, display.w);
        EXPECT_EQ(h, display.h);
        EXPECT_TRUE(session.settings().fullscreen);
        if (round == 0) {
            feed(session, key(SDL_KEYDOWN, SDLK_F11));
            SDL_GetWindowSize(m_window, &w, &h);
            EXPECT_EQ(w, 270);
            EXPECT_EQ(h, 480);
            EXPECT_FALSE(session.settings().fullscreen);
        }
    }
    // Its size while covering the display is not the window's to remember.
    ASSERT_TRUE(session.settings().placement);
    EXPECT_EQ(session.settings().placement->width, 270);

    manager = true;
    feed(session, window(SDL_WINDOWEVENT_SHOWN));
    EXPECT_NE(SDL_GetWindowFlags(m_window) & SDL_WINDOW_FULLSCREEN_DESKTOP, 0u);
    EXPECT_TRUE(session.settings().fullscreen);
    feed(session, key(SDL_KEYDOWN, SDLK_F11));
    EXPECT_EQ(SDL_GetWindowFlags(m_window) & SDL_WINDOW_FULLSCREEN_DESKTOP, 0u);
    EXPECT_FALSE(session.settings().fullscreen);
}

TEST_F(WindowSessionTest, AModifierAtThePressAddsAMirroredSecondFinger) {
    WindowSession session(m_app, m_window, eng::Size(540, 960));
    SDL_SetModState(KMOD_LCTRL);
    feed(session, mouse(SDL_MOUSEBUTTONDOWN, 70, 120));
    // Ctrl is let go before the button, yet both fingers must end: the press decides on the second
    // finger, not the release.
    SDL_SetModState(KMOD_NONE);
    feed(session, mouse(SDL_MOUSEBUTTONUP, 70, 120));
    EXPECT_EQ(m_log, (std::vector<std::string>{"began0", "began1", "ended0", "ended1"}));
    ASSERT_GE(m_points.size(), 2u);
    // The second finger is mirrored through the centre, so each pair of coordinates adds up to the
    // full size: x is 324.3 and 917.7.
    EXPECT_NEAR(m_points[0].x + m_points[1].x, 1242, 0.5);
    EXPECT_NEAR(m_points[0].y + m_points[1].y, 2208, 0.5);
}

TEST_F(WindowSessionTest, EscapeAndBackspaceAreTheBackKey) {
    WindowSession session(m_app, m_window, eng::Size(540, 960));
    feed(session, key(SDL_KEYDOWN, SDLK_ESCAPE));
    feed(session, key(SDL_KEYDOWN, SDLK_BACKSPACE));
    feed(session, key(SDL_KEYDOWN, SDLK_a));
    EXPECT_EQ(m_log, (std::vector<std::string>{"key6", "key6"}));
}

TEST_F(WindowSessionTest, LosingFocusSendsTheGameAwayOnceAndCancelsTheTouch) {
    WindowSession session(m_app, m_window, eng::Size(540, 960));
    feed(session, mouse(SDL_MOUSEBUTTONDOWN, 100, 100));
    feed(session, window(SDL_WINDOWEVENT_FOCUS_LOST));
    // Minimizing follows the loss of focus, and the two together must count as one trip to the
    // background. The way back is checked likewise.
    feed(session, window(SDL_WINDOWEVENT_MINIMIZED));
    EXPECT_EQ(m_app.background, 1);
    EXPECT_TRUE(session.inBackground());
    EXPECT_EQ(m_log, (std::vector<std::string>{"began0", "cancelled0"}));
    feed(session, window(SDL_WINDOWEVENT_FOCUS_GAINED));
    feed(session, window(SDL_WINDOWEVENT_RESTORED));
    EXPECT_EQ(m_app.foreground, 1);
    EXPECT_FALSE(session.inBackground());
}

TEST_F(WindowSessionTest, ClosingTheWindowEndsTheSession) {
    WindowSession session(m_app, m_window, eng::Size(540, 960));
    // Called without feed(), which expects true; here false is the answer that ends the session.
    EXPECT_FALSE(session.handle(window(SDL_WINDOWEVENT_CLOSE)));
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_FALSE(session.handle(quit));
}

}  // namespace
