/*
 * Drives playHomeBGM through the real sound manager and reads the outcome from the audio engine's
 * request history. A request is only noted when made; SoundMgr::Update, reached here through
 * step(), carries it out, so every check on started music follows a step.
 */
#include "HelpersFixture.h"
#include "common/HomeMusic.h"
#include "framework/snd/SoundMgr.h"
#include "framework/sys/Time.h"

#include "engine/audio/AudioEngine.h"
#include "engine/time/Clock.h"

#include <string>
#include <vector>

namespace {

using Kind = eng::AudioEngine::Request::Kind;
using ruk::snd::SoundMgr;

class HomeMusicTest : public test::HelpersFixture {
protected:
    void SetUp() override {
        HelpersFixture::SetUp();
        audio().reset();
        startApp();
        SoundMgr::SetBgmData(app::gmd::bgm_data, app::gmd::TOTAL_BGM_CNT);
    }
    void TearDown() override {
        audio().reset();
        HelpersFixture::TearDown();
    }

    // One sixtieth of a second: the clock, then the sound manager, as every scene's frame does.
    static void step(int count = 1) {
        for (int i = 0; i < count; ++i) {
            // The clock moves before Time::Update, which in turn runs before the manager. A step
            // lasts about 0.01717 s, slightly over a sixtieth: 29 steps come to about 0.498 s and
            // 30 to 0.515 s.
            eng::Clock::advance(1.0 / 60 + 0.0005);
            ruk::sys::Time::Update();
            SoundMgr::Update();
        }
    }
    static eng::AudioEngine& audio() { return eng::AudioEngine::getInstance(); }
    static std::vector<std::string> musicStarted() {
        std::vector<std::string> paths;
        for (const auto& r : audio().history()) {
            if (r.kind == Kind::PlayMusic) paths.push_back(r.path + (r.loop ? " loop" : " once"));
        }
        return paths;
    }
};

TEST_F(HomeMusicTest, StartsMusicZeroAtTheNextUpdate) {
    playHomeBGM();
    EXPECT_TRUE(musicStarted().empty()) << "the manager carries requests out in its update";
    step();
    EXPECT_EQ(musicStarted(), std::vector<std::string>{"sound/mainthema.mp3 loop"});
    EXPECT_EQ(SoundMgr::GetBGMNo(), 0);
}

TEST_F(HomeMusicTest, FadesThePreviousMusicOutOverThirtyFrames) {
    SoundMgr::PlayBGM(app::gmd::BGM_TITLE, 0);
    step(2);
    ASSERT_EQ(audio().currentMusic(), "sound/title.mp3");
    // Drops the title's own start from the history, so musicStarted() lists only what playHomeBGM
    // causes. The title keeps playing.
    audio().clearHistory();

    playHomeBGM();
    step(29);
    EXPECT_EQ(audio().currentMusic(), "sound/title.mp3");
    EXPECT_TRUE(musicStarted().empty());
    EXPECT_LT(audio().getMusicVolume(), 0.1f);
    EXPECT_GT(audio().getMusicVolume(), 0.f);
    step();
    EXPECT_EQ(musicStarted(), std::vector<std::string>{"sound/mainthema.mp3 loop"});
    EXPECT_EQ(audio().currentMusic(), "sound/mainthema.mp3");
}

}  // namespace
