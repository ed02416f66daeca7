#include "GameFixture.h"
#include "app/App.h"
#include "app/scene/MyAppScene.h"
#include "framework/gph/ObjectMgr.h"
#include "framework/gph/TextLabel.h"

#include "engine/base/RefPtr.h"
#include "engine/event/Touch.h"
#include "engine/time/Clock.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class SceneFrameTest : public test::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        startApp();
        m_scene = mirel::scene::MyAppScene::create();
        ASSERT_NE(m_scene.get(), nullptr);
    }

    // One application frame after `step` sixtieths of a second of device time.
    void update(int step = 1) {
        // The clock moves first, so that Update() sees the elapsed time as part of this frame.
        eng::Clock::advance(step / 60.0);
        m_scene->Update();
    }

    eng::RefPtr<mirel::scene::MyAppScene> m_scene;
};

TEST_F(SceneFrameTest, BuildsItsViewsBlackWithTheFadeAt255) {
    auto* objects = ruk::gph::ObjectMgr::GetInstance();
    for (int id : {6, 0, 7, 2, 3, 5, 4, 8, 9}) EXPECT_NE(objects->Get(id), nullptr) << id;
    EXPECT_EQ(objects->Get(1), nullptr);  // debug panel only with the overlay on
    // Id 10 is the overlay's text label, which is absent along with its panel.
    EXPECT_EQ(objects->Get(10), nullptr);
    EXPECT_TRUE(m_scene->IsFadeMask());
    EXPECT_EQ(m_scene->GetFadePm(), 255);
}

struct FadeCase {
    int step;     // clock frames per update
    int updates;  // updates until the fade must be done
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter, so it has to stay
// in the same namespace as FadeCase.
void PrintTo(const FadeCase& c, std::ostream* os) {
    *os << "step" << c.step;
}

class FadeTiming : public SceneFrameTest, public ::testing::WithParamInterface<FadeCase> {};

// In each case step * updates is 30 clock frames. The loop stops one update short and demands that
// some black is left: at step 3, nine updates are 27 frames, and 255 - 27 * 255 / 30 leaves 26.
// The last update must then land on 0.
TEST_P(FadeTiming, FadeInReachesClearExactlyAfterThirtyClockFrames) {
    update();  // first frame: the clock starts counting
    m_scene->FadeIn(30);
    for (int i = 1; i < GetParam().updates; ++i) {
        update(GetParam().step);
        ASSERT_GT(m_scene->GetFadePm(), 0) << "update " << i;
    }
    update(GetParam().step);
    EXPECT_TRUE(m_scene->IsFadeClear());
}

INSTANTIATE_TEST_SUITE_P(FrameSteps, FadeTiming,
                         ::testing::Values(FadeCase{1, 30}, FadeCase{2, 15}, FadeCase{3, 10}));

TEST_F(SceneFrameTest, FadeLevelsTruncateTowardsZero) {
    update();
    m_scene->FadeIn(30);
    update();
    // 255 / 30 is 8.5, and cutting it towards zero gives 247 where rounding down would give 246.
    EXPECT_EQ(m_scene->GetFadePm(), 247);  // 255 + 1 * -255 / 30 = 255 - 8
    update();
    // Multiplying before dividing matters here: 2 * 255 / 30 is 17, whereas twice the truncated 8
    // would be 16 and give 239.
    EXPECT_EQ(m_scene->GetFadePm(), 238);  // 255 - 17
    // Together with the two updates above this makes 30 frames, so the next fade starts from level
    // 0.
    for (int i = 0; i < 28; ++i) update();
    m_scene->FadeOut(7);
    update();
    EXPECT_EQ(m_scene->GetFadePm(), 36);  // 0 + 255 / 7
}

// A fade towards the current level must not restart from the opposite end. A restarted fade-out
// would show 8 after one frame, and a restarted fade-in 247.
TEST_F(SceneFrameTest, FadeOnTheLevelItAlreadyHasChangesNothing) {
    update();
    m_scene->FadeOut(30);  // already black
    update();
    EXPECT_EQ(m_scene->GetFadePm(), 255);
    m_scene->FadeIn(1);
    update();
    ASSERT_TRUE(m_scene->IsFadeClear());
    m_scene->FadeIn(30);
    update();
    EXPECT_TRUE(m_scene->IsFadeClear());
}

// A scene that leaves while its fade-in runs (even before the fade-in's first frame, while the
// screen still shows black) must reach black again, and one that fades in during a fade-out
// must reach clear.
TEST_F(SceneFrameTest, AFadeAskedDuringTheOtherTurnsItRoundFromTheLevelReached) {
    struct Case {
        const char* name;
        bool firstIn;  // FadeIn first, then FadeOut; else the other way round
        int between;   // updates of the first fade before the second is asked
    } cases[] = {
        {"out at the start of a fade-in", true, 0},
        {"out halfway through a fade-in", true, 15},
        {"in at the start of a fade-out", false, 0},
        {"in halfway through a fade-out", false, 15},
    };
    for (const Case& c : cases) {
        update();
        if (!c.firstIn) {
            m_scene->FadeIn(1);
            update();
            ASSERT_TRUE(m_scene->IsFadeClear()) << c.name;
        }
        c.firstIn ? m_scene->FadeIn(30) : m_scene->FadeOut(30);
        for (int i = 0; i < c.between; ++i) update();
        const int reached = m_scene->GetFadePm();
        c.firstIn ? m_scene->FadeOut(30) : m_scene->FadeIn(30);
        update();
        if (c.between > 0) {
            // From where it was, towards the new end.
            EXPECT_TRUE(c.firstIn ? m_scene->GetFadePm() > reached : m_scene->GetFadePm() < reached)
                << c.name;
        }
        for (int i = 0; i < 29; ++i) update();
        EXPECT_EQ(m_scene->GetFadePm(), c.firstIn ? 255 : 0) << c.name;
        for (int i = 0; i < 30; ++i) update();
        EXPECT_EQ(m_scene->GetFadePm(), c.firstIn ? 255 : 0) << c.name << ": it did not stay";
        m_scene->FadeOut(1);
        update();
    }
}

// Passes the same offset (10, 20) with each type. Types 0 to 2 measure y back from the full
// height, 3 adds half the height, and 4 to 6 take y as it is. Centred types add half the width,
// 621, to x, and types 2 and 6 measure x back from the full width, 1242 - 10 = 1232. Types outside
// 0 to 6 give the origin.
TEST_F(SceneFrameTest, ScreenPointForEveryAnchor) {
    // W 1242, H 2208 on a 9:16 screen.
    struct Case {
        int type;
        float x, y;
    } cases[] = {{0, 10, 20},  {1, 10 + 621, 2188}, {2, 1232, 2188}, {3, 631, 1124}, {4, 10, 20},
                 {5, 631, 20}, {6, 1232, 20},       {7, 0, 0},       {-1, 0, 0}};
    // Replaces the 20 in the table, as type 0 also counts y back from the height.
    cases[0].y = 2208 - 20;
    for (const auto& c : cases) {
        eng::Vec2 p = m_scene->ScreenPoint(10, 20, c.type);
        EXPECT_FLOAT_EQ(p.x, c.x) << "type " << c.type;
        EXPECT_FLOAT_EQ(p.y, c.y) << "type " << c.type;
    }
}

TEST_F(SceneFrameTest, TrackersFollowFingersZeroAndOneOnly) {
    // Builds an autoreleased touch, so the tests need not delete it after handing it to the scene.
    auto touch = [](int id, float x, float y) {
        auto* t = new eng::Touch();
        t->autorelease();
        t->setTouchInfo(id, eng::Vec2{x, y}, eng::Vec2{x, y});
        return t;
    };
    update();
    m_scene->onTouchesBegan({touch(0, 100, 100), touch(1, 300, 300), touch(2, 500, 500)}, nullptr);
    update();
    EXPECT_TRUE(m_scene->GetTouch(0).IsDown());
    EXPECT_TRUE(m_scene->GetTouch(1).IsDown());
    // The third finger moving alone moves nothing: each tracker keeps its own finger's point.
    const eng::Vec2 first = touch(0, 100, 100)->getLocation();
    // Both expected points are read through getLocation(), so the test does not assume that it
    // returns the raw coordinates unchanged.
    const eng::Vec2 second = touch(1, 300, 300)->getLocation();
    m_scene->onTouchesMoved({touch(2, 900, 700)}, nullptr);
    update();
    EXPECT_FLOAT_EQ(m_scene->GetTouch(0).GetPos().x, first.x);
    EXPECT_FLOAT_EQ(m_scene->GetTouch(0).GetPos().y, first.y);
    EXPECT_FLOAT_EQ(m_scene->GetTouch(1).GetPos().x, second.x);
    EXPECT_FLOAT_EQ(m_scene->GetTouch(1).GetPos().y, second.y);

    // Lifting finger 0 keeps finger 1 down; a third finger never reaches a tracker.
    m_scene->onTouchesEnded({touch(0, 100, 100), touch(2, 500, 500)}, nullptr);
    update();
    EXPECT_FALSE(m_scene->GetTouch(0).IsDown());
    EXPECT_TRUE(m_scene->GetTouch(1).IsDown());

    // A cancelled sequence leaves the tracker down until its end arrives.
    m_scene->onTouchesCancelled({touch(1, 300, 300)}, nullptr);
    update();
    EXPECT_TRUE(m_scene->GetTouch(1).IsDown());
    m_scene->onTouchesEnded({touch(1, 300, 300)}, nullptr);
    update();
    EXPECT_FALSE(m_scene->GetTouch(1).IsDown());
}

TEST_F(SceneFrameTest, TerminateFrameEmptiesTheObjectMap) {
    m_scene->TerminateFrame();
    EXPECT_EQ(ruk::gph::ObjectMgr::GetInstance()->GetCount(), 0u);
    EXPECT_EQ(m_scene->GetFadePm(), 0);  // no fade object any more
    EXPECT_FALSE(m_scene->IsFadeMask());
}

// The framework's debug overlay, which the game never turns on.
class DebugScene : public mirel::scene::MyAppScene {
public:
    // The constructor sets the debug fields before init() runs, and the overlay's objects already
    // exist when create() returns. A successful scene is autoreleased, so the caller must hold a
    // reference to keep it; a failed one was never autoreleased and is deleted here.
    static DebugScene* create(int mode) {
        auto* scene = new DebugScene(mode);
        if (scene->init()) {
            scene->autorelease();
            return scene;
        }
        delete scene;
        return nullptr;
    }

private:
    explicit DebugScene(int mode) {
        m_DebugInfo = 1;
        m_DebugMode = mode;
    }
};

// Mode 2 shows versions, screen size and texture cache, mode 1 the texture cache alone, and mode 0
// a single space.
TEST_F(SceneFrameTest, TheDebugOverlayShowsVersionsScreenAndTextureCache) {
    struct Case {
        int mode;
        std::string prefix;
    } cases[] = {{2, "SYS VER 0.15082701\nSVD VER 0x15082701\nscreen size 1242.00 x 2208.00\nTexCache #"},
                 {1, "TexCache #"},
                 {0, " "}};
    // The fixture's scene has registered its views under the same ids that the debug scenes look
    // up.
    m_scene->TerminateFrame();  // one scene's views at a time, as on a scene switch
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        eng::RefPtr<DebugScene> scene = DebugScene::create(c.mode);
        ASSERT_NE(scene.get(), nullptr);
        auto* objects = ruk::gph::ObjectMgr::GetInstance();
        ASSERT_NE(objects->Get(1), nullptr);
        auto* text = objects->GetAs<ruk::gph::TextLabel>(10);
        ASSERT_NE(text, nullptr);
        // The fixture's update() drives m_scene, so the debug scene's frame is stepped by hand in
        // the same order.
        eng::Clock::advance(1 / 60.0);
        scene->Update();
        // rfind() with position 0 can match only at the start, so this is a prefix test and leaves
        // the cache figures open.
        EXPECT_EQ(text->GetText().rfind(c.prefix, 0), 0u) << text->GetText();
        if (c.mode > 0) {
            EXPECT_NE(text->GetText().find("MB\n"), std::string::npos);
        }
        if (c.mode == 0) {
            // The prefix test alone would also accept text that goes on after the space.
            EXPECT_EQ(text->GetText(), " ");
        }
        // Empties the object map before the next mode builds its own scene.
        scene->TerminateFrame();
    }
}

}  // namespace
