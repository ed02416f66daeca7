/*
 * Drives the sound manager with a manual clock and a silent audio backend, and judges it by the
 * requests the backend records. Music calls mostly take effect at a later update, so tests call
 * the manager, step the clock and then look at the history. Fades are measured in clock frames,
 * not in updates. The fixture rebuilds the clock, the time service and the manager for each test,
 * and many tests begin with the main theme at full volume and an empty history.
 */
#include "framework/snd/SoundMgr.h"
#include "framework/sys/Time.h"

#include "engine/audio/AudioEngine.h"
#include "engine/fs/FileUtils.h"
#include "engine/time/Clock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using ruk::snd::SoundMgr;
using ruk::sys::Time;
using Kind = eng::AudioEngine::Request::Kind;

constexpr double kFrame = 1.0 / 60.0;

class SoundMgrTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The silent backend still wants the files to exist.
        s_Root = std::filesystem::temp_directory_path() / ("soundmgr_test_" + std::to_string(::getpid()));
        // The table's paths begin with "sound/", and an ofstream does not create directories, so
        // this one must exist before the files are written.
        std::filesystem::create_directories(s_Root / "sound");
        for (const auto& bgm : app::gmd::bgm_data) std::ofstream(s_Root / bgm.file) << "x";
        for (const auto& se : app::gmd::se_data) std::ofstream(s_Root / se.file) << "x";
        eng::FileUtils::getInstance().addSearchPath(s_Root.string(), true);
        eng::AudioEngine::useSilentBackend();
    }
    static void TearDownTestSuite() { std::filesystem::remove_all(s_Root); }

    // The clock is set to a fixed time before Time starts, and Time is ready before the sound
    // manager. The tables are handed over after Init, because they belong to the running manager.
    void SetUp() override {
        eng::AudioEngine::getInstance().reset();
        eng::Clock::useManual(eng::TimeValue{1'700'000'000, 0});
        Time::Terminate();
        ASSERT_TRUE(Time::Init());
        SoundMgr::Terminate();
        ASSERT_TRUE(SoundMgr::Init());
        SoundMgr::SetBgmData(app::gmd::bgm_data, app::gmd::TOTAL_BGM_CNT);
        SoundMgr::SetSeData(app::gmd::se_data, app::gmd::TOTAL_SE_CNT);
    }
    // Takes things down in reverse order and gives the clock back to the system, so later suites
    // do not run on a stopped clock.
    void TearDown() override {
        SoundMgr::Terminate();
        Time::Terminate();
        eng::Clock::useSystem();
        eng::AudioEngine::getInstance().reset();
    }

    // One frame: the clock first, then the sound manager, as the scene frame does.
    static void step(int frames = 1) {
        // The extra half millisecond is about 0.03 of a frame. It keeps rounding from making a
        // step fall just short of a whole number of frames.
        eng::Clock::advance(frames * kFrame + 0.0005);
        Time::Update();
        // A failure here leaves only this function: the manager is not updated, but the calling
        // test goes on.
        ASSERT_EQ(Time::GetFrames(), frames);
        SoundMgr::Update();
    }
    // Makes this many updates of one frame each, whereas step(n) makes a single update that covers
    // n frames.
    static void steps(int count) {
        for (int i = 0; i < count; ++i) step();
    }

    // Starts music 0, lets its volume settle (one update later) and forgets what it took.
    static void startHomeMusic() {
        SoundMgr::PlayBGM(app::gmd::BGM_MAINTHEMA, 30);
        step();
        ASSERT_EQ(audio().currentMusic(), "sound/mainthema.mp3");
        step();
        audio().clearHistory();
    }

    static eng::AudioEngine& audio() { return eng::AudioEngine::getInstance(); }

    // Copies the matching requests, in the order they were made, since the history was last
    // cleared.
    static std::vector<eng::AudioEngine::Request> requests(Kind kind) {
        std::vector<eng::AudioEngine::Request> found;
        for (const auto& r : audio().history()) {
            if (r.kind == kind) found.push_back(r);
        }
        return found;
    }

    static inline std::filesystem::path s_Root;
};

TEST_F(SoundMgrTest, FirstMusicStartsAtTheNextUpdateWithoutAFade) {
    // A second request before the first one started replaces it without a fade.
    SoundMgr::PlayBGM(app::gmd::BGM_MAINTHEMA, 30);
    SoundMgr::PlayBGM(app::gmd::BGM_TITLE, 30);
    EXPECT_TRUE(SoundMgr::IsBGMPlaying());
    // Both calls only note what is wanted; the backend hears nothing before the next update.
    EXPECT_TRUE(audio().history().empty());
    step();
    const auto plays = requests(Kind::PlayMusic);
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_EQ(plays[0].path, "sound/title.mp3");
    EXPECT_TRUE(plays[0].loop);
    // The main theme never began, so there is nothing to stop.
    EXPECT_TRUE(requests(Kind::StopMusic).empty());
}

// Switching music: one fade-out over 30 clock frames, however the frames fall, then the
// last requested piece starts and the volume comes back.
struct SwitchCase {
    std::string name;
    std::vector<int> steps;
};

class SoundMgrSwitchTest : public SoundMgrTest, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(SoundMgrSwitchTest, OneFadeThenTheLastRequest) {
    startHomeMusic();
    // Both requests come before the fade's first frame. The second replaces the target, and the
    // fade must still end at frame 30.
    SoundMgr::PlayBGM(app::gmd::BGM_TITLE, 30);
    SoundMgr::PlayBGM(app::gmd::BGM_COLD, 30);

    int frames = 0;
    for (int s : GetParam().steps) {
        // Clearing before each step lets the checks below see the requests of a single update.
        audio().clearHistory();
        step(s);
        frames += s;
        const auto volumes = requests(Kind::SetMusicVolume);
        ASSERT_EQ(volumes.size(), 1u) << "after " << frames << " frames";
        if (frames < 30) {
            // With steps of 3 the first volume is 1 - 3/30 = 0.9 and the next 1 - 6/30 = 0.8.
            EXPECT_FLOAT_EQ(volumes[0].volume, 1.0f - frames / 30.0f) << "after " << frames << " frames";
            EXPECT_TRUE(requests(Kind::StopMusic).empty());
            EXPECT_TRUE(requests(Kind::PlayMusic).empty());
            continue;
        }
        // At the end of the fade the volume reaches 0, the old piece stops and the new one starts,
        // all in one update. The overshoot case goes from frame 29 to 32, where the plain formula
        // would give a negative volume.
        EXPECT_FLOAT_EQ(volumes[0].volume, 0.0f);
        EXPECT_EQ(requests(Kind::StopMusic).size(), 1u);
        const auto plays = requests(Kind::PlayMusic);
        ASSERT_EQ(plays.size(), 1u);
        EXPECT_EQ(plays[0].path, "sound/cold.mp3");
        break;
    }
    ASSERT_GE(frames, 30) << "the case must run the fade to its end";
    // The new piece starts silent, and its volume comes back one update later.
    audio().clearHistory();
    step();
    const auto volumes = requests(Kind::SetMusicVolume);
    ASSERT_EQ(volumes.size(), 1u);
    EXPECT_FLOAT_EQ(volumes[0].volume, 1.0f);
    EXPECT_EQ(audio().currentMusic(), "sound/cold.mp3");
    EXPECT_EQ(SoundMgr::GetBGMNo(), 2);
    step();
    // The single entry is the volume request from the step before, as the history was not cleared
    // in between.
    EXPECT_EQ(audio().history().size(), 1u) << "nothing more once the switch is done";
}

INSTANTIATE_TEST_SUITE_P(Cases, SoundMgrSwitchTest,
                         ::testing::Values(SwitchCase{"sixtyFps", std::vector<int>(30, 1)},
                                           SwitchCase{"twentyFps", std::vector<int>(10, 3)},
                                           SwitchCase{"overshoot",
                                                      {2, 1, 3, 3, 1, 2, 3, 3, 3, 1, 2, 3, 2, 3}}),
                         [](const auto& tc) { return tc.param.name; });

TEST_F(SoundMgrTest, AskingForThePlayingMusicDoesNotRestartIt) {
    startHomeMusic();
    SoundMgr::PlayBGM(app::gmd::BGM_MAINTHEMA, 30);
    // Forty updates outlast a 30-frame fade, so a switch started by mistake would show up here.
    steps(40);
    EXPECT_TRUE(requests(Kind::PlayMusic).empty());
    EXPECT_TRUE(requests(Kind::StopMusic).empty());
    EXPECT_TRUE(requests(Kind::SetMusicVolume).empty());
    EXPECT_TRUE(audio().isMusicPlaying());
}

TEST_F(SoundMgrTest, PauseTwiceKeepsOnePauseAndResumeRestoresTheVolume) {
    startHomeMusic();
    SoundMgr::PauseBGM(30);
    steps(10);
    SoundMgr::PauseBGM(30);
    // 10 + 19 makes 29 updates, one short of the fade's end. Had the second call restarted the
    // fade, the pause would not come with the next step but 10 updates later.
    steps(19);
    EXPECT_TRUE(requests(Kind::PauseMusic).empty()) << "still fading";
    step();
    EXPECT_EQ(requests(Kind::PauseMusic).size(), 1u);
    EXPECT_FALSE(audio().isMusicPlaying());
    SoundMgr::PauseBGM(30);
    steps(40);
    EXPECT_EQ(requests(Kind::PauseMusic).size(), 1u);
    EXPECT_TRUE(SoundMgr::IsBGMPlaying()) << "paused music is still the current one";

    audio().clearHistory();
    SoundMgr::ResumeBGM();
    step();
    EXPECT_EQ(requests(Kind::ResumeMusic).size(), 1u);
    EXPECT_TRUE(audio().isMusicPlaying());
    // Resuming and restoring the volume take one update each.
    step();
    EXPECT_FLOAT_EQ(audio().getMusicVolume(), 1.0f);
}

// Undoing a pause while it still fades out: the music never pauses and ends at full volume.
struct CancelPauseCase {
    std::string name;
    // A plain function pointer is enough, as the lambdas below capture nothing.
    void (*undo)();
};

class SoundMgrCancelPauseTest : public SoundMgrTest, public ::testing::WithParamInterface<CancelPauseCase> {};

TEST_P(SoundMgrCancelPauseTest, PauseUndoneDuringItsFade) {
    startHomeMusic();
    SoundMgr::PauseBGM(30);
    steps(10);
    // Ten frames into the fade the volume is 1 - 10/30, about 0.67.
    EXPECT_LT(audio().getMusicVolume(), 1.0f);
    GetParam().undo();
    float lowest = 1.0f;
    // The fade had 20 frames left, so 25 updates would show it if it went on. The volume must be
    // full from the first of them.
    for (int i = 0; i < 25; ++i) {
        step();
        lowest = std::min(lowest, audio().getMusicVolume());
    }
    EXPECT_FLOAT_EQ(lowest, 1.0f) << "the fade went on after the pause was undone";
    EXPECT_TRUE(requests(Kind::PauseMusic).empty());
    EXPECT_TRUE(requests(Kind::PlayMusic).empty());
    EXPECT_TRUE(requests(Kind::StopMusic).empty());
    EXPECT_TRUE(audio().isMusicPlaying());
    EXPECT_FLOAT_EQ(audio().getMusicVolume(), 1.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SoundMgrCancelPauseTest,
    ::testing::Values(CancelPauseCase{"resume", [] { SoundMgr::ResumeBGM(); }},
                      CancelPauseCase{"playSame", [] { SoundMgr::PlayBGM(app::gmd::BGM_MAINTHEMA, 30); }}),
    [](const auto& tc) { return tc.param.name; });

// The background has no frames: the pause cannot wait for a fade, and coming back
// must not play out a fade that never ran.
TEST_F(SoundMgrTest, PauseWithoutFramesIsAtOnceAndResumesAtFullVolume) {
    startHomeMusic();
    SoundMgr::PauseBGM(0);
    // No step has run since the call, so the pause request must have been made inside PauseBGM
    // itself.
    EXPECT_EQ(requests(Kind::PauseMusic).size(), 1u);
    EXPECT_FALSE(audio().isMusicPlaying());
    SoundMgr::PauseBGM(0);
    EXPECT_EQ(requests(Kind::PauseMusic).size(), 1u);

    SoundMgr::ResumeBGM();
    float lowest = 1.0f;
    // Checks each update for a dip, including those in which a 30-frame fade would have run.
    for (int i = 0; i < 40; ++i) {
        step();
        lowest = std::min(lowest, audio().getMusicVolume());
    }
    EXPECT_FLOAT_EQ(lowest, 1.0f);
    EXPECT_EQ(requests(Kind::ResumeMusic).size(), 1u);
    EXPECT_TRUE(audio().isMusicPlaying());
}

// A switch of music under way keeps its fade: only a pause's own fade is undone.
TEST_F(SoundMgrTest, ResumeDuringASwitchKeepsTheSwitchFade) {
    startHomeMusic();
    SoundMgr::PlayBGM(app::gmd::BGM_TITLE, 30);
    SoundMgr::PauseBGM(30);
    SoundMgr::ResumeBGM();
    // One frame into the switch the volume is 1 - 1/30, about 0.97, which shows that resuming did
    // not cancel the fade. The 30 updates that follow carry it past its end.
    step();
    EXPECT_LT(audio().getMusicVolume(), 1.0f);
    EXPECT_TRUE(requests(Kind::PlayMusic).empty());
    steps(30);
    ASSERT_EQ(requests(Kind::PlayMusic).size(), 1u);
    EXPECT_EQ(audio().currentMusic(), "sound/title.mp3");
    EXPECT_TRUE(requests(Kind::PauseMusic).empty());
}

TEST_F(SoundMgrTest, RequestsWithoutMusicDoNothing) {
    SoundMgr::StopBGM(30);
    SoundMgr::PauseBGM(30);
    SoundMgr::ResumeBGM();
    // The count is the first index after the last valid one, and -1 lies before the first. Both
    // must be ignored.
    SoundMgr::PlayBGM(app::gmd::TOTAL_BGM_CNT, 30);  // past the table
    SoundMgr::PlayBGM(-1, 30);
    steps(40);
    EXPECT_TRUE(audio().history().empty());
    EXPECT_FALSE(SoundMgr::IsBGMPlaying());
}

TEST_F(SoundMgrTest, StopFadesOutAndForgetsTheMusic) {
    startHomeMusic();
    SoundMgr::StopBGM(30);
    // The repeated stop must not restart the fade: the music stops at update 29 + 1 = 30, counted
    // from the first call.
    SoundMgr::StopBGM(30);
    steps(29);
    EXPECT_TRUE(requests(Kind::StopMusic).empty());
    step();
    EXPECT_EQ(requests(Kind::StopMusic).size(), 1u);
    EXPECT_FALSE(SoundMgr::IsBGMPlaying());
    EXPECT_EQ(audio().currentMusic(), "");
}

TEST_F(SoundMgrTest, PlayingTheSameMusicDuringItsStopBringsItBack) {
    startHomeMusic();
    SoundMgr::StopBGM(30);
    steps(10);
    SoundMgr::PlayBGM(app::gmd::BGM_MAINTHEMA, 30);
    // Unlike a pause, a stop is not undone. Its fade runs to the end at 10 + 20 = 30 frames, and
    // then the same piece is stopped and started again.
    steps(20);
    EXPECT_EQ(requests(Kind::StopMusic).size(), 1u);
    const auto plays = requests(Kind::PlayMusic);
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_EQ(plays[0].path, "sound/mainthema.mp3");
    EXPECT_TRUE(SoundMgr::IsBGMPlaying());
}

TEST_F(SoundMgrTest, StoppingPausedMusicReallyStopsIt) {
    startHomeMusic();
    SoundMgr::PauseBGM(0);
    step();
    ASSERT_EQ(requests(Kind::PauseMusic).size(), 1u);
    // Paused music makes no sound but is still current, so a stop has to reach the backend and
    // clear it.
    SoundMgr::StopBGM(0);
    step();
    EXPECT_EQ(requests(Kind::StopMusic).size(), 1u);
    EXPECT_EQ(audio().currentMusic(), "");
    EXPECT_FALSE(SoundMgr::IsBGMPlaying());
    // Nothing left to come back.
    SoundMgr::ResumeBGM();
    step();
    EXPECT_TRUE(requests(Kind::ResumeMusic).empty());
}

TEST_F(SoundMgrTest, MusicVolumeSwitchScalesTheFade) {
    startHomeMusic();
    SoundMgr::SetBgmVolume(0.0f);
    EXPECT_TRUE(requests(Kind::SetMusicVolume).empty()) << "applied at the next update";
    step();
    ASSERT_EQ(requests(Kind::SetMusicVolume).size(), 1u);
    EXPECT_FLOAT_EQ(audio().getMusicVolume(), 0.0f);

    // Six updates cover the 4-frame fade, the start of the new piece and the update that brings
    // its volume back. The fade is multiplied by the volume setting, so each request stays at 0.
    SoundMgr::PlayBGM(app::gmd::BGM_TITLE, 4);
    steps(6);
    for (const auto& r : requests(Kind::SetMusicVolume)) EXPECT_FLOAT_EQ(r.volume, 0.0f);
    EXPECT_EQ(audio().currentMusic(), "sound/title.mp3");

    SoundMgr::SetBgmVolume(1.0f);
    step();
    EXPECT_FLOAT_EQ(audio().getMusicVolume(), 1.0f);
}

// An expectedId of 1 is not compared as such; the test only asks for an id above 0. The path is
// null where no effect may play.
struct EffectCase {
    int index;
    int32_t expectedId;  // -1, or 1 for "some id"
    const char* path;
};

class SoundMgrEffectTest : public SoundMgrTest, public ::testing::WithParamInterface<EffectCase> {};

TEST_P(SoundMgrEffectTest, PlaysAtOnceFromTheTable) {
    const EffectCase& c = GetParam();
    // No step follows, because effects, unlike music, go to the backend within the call.
    const int32_t id = SoundMgr::PlaySE(c.index);
    const auto played = requests(Kind::PlayEffect);
    if (c.expectedId == -1) {
        EXPECT_EQ(id, -1);
        EXPECT_TRUE(played.empty());
        // Returning here also keeps the null path of these cases out of the comparison below.
        return;
    }
    EXPECT_GT(id, 0);
    ASSERT_EQ(played.size(), 1u);
    EXPECT_EQ(played[0].path, c.path);
    // The caller gets the backend's own id, which is unsigned there, hence the cast.
    EXPECT_EQ(played[0].id, static_cast<unsigned>(id));
    EXPECT_FALSE(played[0].loop);
    EXPECT_FLOAT_EQ(played[0].pitch, 1.0f);
    EXPECT_FLOAT_EQ(played[0].pan, 0.0f);
    EXPECT_FLOAT_EQ(played[0].gain, 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Cases, SoundMgrEffectTest,
                         ::testing::Values(EffectCase{app::gmd::SE_BITE, 1, "sound/bite.mp3"},
                                           EffectCase{app::gmd::SE_TYMPANI, 1, "sound/tympani-roll1.mp3"},
                                           EffectCase{app::gmd::TOTAL_SE_CNT, -1, nullptr},
                                           EffectCase{-1, -1, nullptr}));

TEST_F(SoundMgrTest, SecondInitKeepsTheFirstAndCallsAfterTerminateAreHarmless) {
    // A second Init reports false and leaves the running manager alone, so the tables set in SetUp
    // are still there.
    EXPECT_FALSE(SoundMgr::Init());
    EXPECT_EQ(SoundMgr::GetSeCount(), app::gmd::TOTAL_SE_CNT) << "the running manager kept its tables";

    SoundMgr::Terminate();
    // Without a manager an effect gives the same -1 as a bad index, and the calls after it leave
    // no trace in the backend.
    EXPECT_EQ(SoundMgr::PlaySE(app::gmd::SE_BITE), -1);
    SoundMgr::PlayBGM(app::gmd::BGM_MAINTHEMA, 30);
    SoundMgr::Update();
    EXPECT_FALSE(SoundMgr::IsBGMPlaying());
    EXPECT_TRUE(audio().history().empty());
}

}  // namespace
