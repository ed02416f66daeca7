/*
 * Exercises the audio engine through its public calls and checks what it reports back: music
 * state, volumes, effect ids, logged warnings and the history of requests. The engine is one
 * shared instance, so the fixture resets it around each test, points the file lookup at a
 * temporary folder of silent sounds and forces the silent backend. Music sequences are table
 * driven, one call per step. The last test lets the engine choose its own backend and must put the
 * silent one back when done.
 */
#include "WavFixture.h"

#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/fs/FileUtils.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using eng::AudioEngine;
using Kind = AudioEngine::Request::Kind;

// Both paths are relative to the search path set in SetUp, and the engine reports them back in
// this form, not as full file paths.
constexpr const char* kTitle = "sound/title.wav";
constexpr const char* kHome = "sound/mainthema.wav";

// A resource root holding a few short sounds.
class AudioEngineTest : public ::testing::Test {
protected:
    // The files and the search path must be in place before a test makes its first request,
    // because the engine looks the sounds up by relative name.
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "mirel-audio-XXXXXX").string();
        // mkdtemp replaces the X characters inside the buffer it is given, so it needs the
        // writable data of the string, and the path can be copied to m_root only afterwards.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        m_root = pattern;
        std::filesystem::create_directories(m_root / "sound");
        for (const char* name : {kTitle, kHome, "sound/bite.wav", "sound/kick.wav"}) {
            ASSERT_TRUE(writeSilentWav(m_root / name));
        }
        eng::FileUtils::getInstance().setSearchPaths({m_root.string()});
        AudioEngine::useSilentBackend();
        // Tests compare the history size with their own number of calls, so each one has to start
        // with an empty history.
        audio().reset();
        // Collects warnings only, so tests can count them. The lambda holds a pointer to this
        // fixture, so the sink must not outlive it.
        m_sink = eng::Log::addSink([this](eng::LogLevel level, const std::string& text) {
            if (level == eng::LogLevel::Warning) m_warnings.push_back(text);
        });
    }
    void TearDown() override {
        // The sink goes first, so nothing logged by the reset or later reaches a fixture that is
        // being destroyed.
        eng::Log::removeSink(m_sink);
        audio().reset();
        std::filesystem::remove_all(m_root);
    }

    static AudioEngine& audio() { return AudioEngine::getInstance(); }

    // Counts the warnings that contain the text, not its occurrences: a message that has it twice
    // still adds one.
    [[nodiscard]] int warningsContaining(const std::string& text) const {
        int count = 0;
        for (const auto& w : m_warnings) count += w.find(text) != std::string::npos ? 1 : 0;
        return count;
    }

    std::filesystem::path m_root;
    std::vector<std::string> m_warnings;
    // The handle from addSink, needed to remove the same sink in TearDown.
    int m_sink = 0;
};

TEST_F(AudioEngineTest, ChoosesTheSilentBackendWhenForced) {
    EXPECT_STREQ(audio().backendName(), "silent");
}

// Music: each step is one call, followed by what the engine must report.
enum class Op { Play, PlayOther, Stop, Pause, Resume, PauseAll, ResumeAll };

// The call to make, then the state expected right after it. An empty current means that no piece
// is selected, while a paused piece keeps its path there although playing is false.
struct MusicStep {
    Op op;
    bool playing;
    const char* current;
};

struct MusicCase {
    const char* name;
    std::vector<MusicStep> steps;
};

// GoogleTest finds this overload by its name and prints the case name in failures instead of the
// raw bytes of the struct.
void PrintTo(const MusicCase& c, std::ostream* out) {
    *out << c.name;
}

class MusicStateTest : public AudioEngineTest, public ::testing::WithParamInterface<MusicCase> {};

// Runs the steps of one case in order on the same engine, so each expectation depends on all the
// calls before it.
TEST_P(MusicStateTest, FollowsTheRequests) {
    int index = 0;
    for (const MusicStep& step : GetParam().steps) {
        switch (step.op) {
            case Op::Play:
                EXPECT_TRUE(audio().playMusic(kTitle, true));
                break;
            case Op::PlayOther:
                EXPECT_TRUE(audio().playMusic(kHome, true));
                break;
            case Op::Stop:
                audio().stopMusic();
                break;
            case Op::Pause:
                audio().pauseMusic();
                break;
            case Op::Resume:
                audio().resumeMusic();
                break;
            case Op::PauseAll:
                audio().pauseAll();
                break;
            case Op::ResumeAll:
                audio().resumeAll();
                break;
        }
        // The step number is part of the message because the same operation can occur more than
        // once in a case.
        EXPECT_EQ(audio().isMusicPlaying(), step.playing) << "step " << index;
        EXPECT_EQ(audio().currentMusic(), step.current) << "step " << index;
        ++index;
    }
    // Every request is recorded, even one without effect: the five calls made without music must
    // still leave five entries.
    EXPECT_EQ(audio().history().size(), GetParam().steps.size());
}

// The cases show that a pause of the music and a pause of everything are held separately, and
// music sounds only when neither is set. In resumeDuringPauseAllWaitsForResumeAll, Resume lifts
// the music's own pause but playing stays false until ResumeAll. In pauseAllKeepsOwnPause it is
// the other way round: ResumeAll leaves the own pause in force. The case names become test names,
// so they must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Sequences, MusicStateTest,
    ::testing::Values(
        MusicCase{"playPauseResumeStop",
                  {{Op::Play, true, kTitle},
                   {Op::Pause, false, kTitle},
                   {Op::Resume, true, kTitle},
                   {Op::Stop, false, ""}}},
        MusicCase{"switchReplaces", {{Op::Play, true, kTitle}, {Op::PlayOther, true, kHome}}},
        MusicCase{"requestsWithoutMusicDoNothing",
                  {{Op::Pause, false, ""},
                   {Op::Resume, false, ""},
                   {Op::Stop, false, ""},
                   {Op::PauseAll, false, ""},
                   {Op::ResumeAll, false, ""}}},
        MusicCase{"playWhilePausedStartsFresh",
                  {{Op::Play, true, kTitle}, {Op::Pause, false, kTitle}, {Op::PlayOther, true, kHome}}},
        MusicCase{"pauseAllKeepsOwnPause",
                  {{Op::Play, true, kTitle},
                   {Op::Pause, false, kTitle},
                   {Op::PauseAll, false, kTitle},
                   {Op::ResumeAll, false, kTitle},
                   {Op::Resume, true, kTitle}}},
        MusicCase{"resumeDuringPauseAllWaitsForResumeAll",
                  {{Op::Play, true, kTitle},
                   {Op::PauseAll, false, kTitle},
                   {Op::Pause, false, kTitle},
                   {Op::Resume, false, kTitle},
                   {Op::ResumeAll, true, kTitle}}},
        MusicCase{"stopDuringPauseAll",
                  {{Op::Play, true, kTitle},
                   {Op::PauseAll, false, kTitle},
                   {Op::Stop, false, ""},
                   {Op::ResumeAll, false, ""}}}),
    [](const auto& tc) { return std::string(tc.param.name); });

// The volume passed in and the one the getters must return: values outside 0 to 1 move to the
// nearer end, and NaN becomes 0.
struct VolumeCase {
    float asked;
    float kept;
};

TEST_F(AudioEngineTest, VolumesApplyAtOnceClampedAndRecordedAsAsked) {
    const std::vector<VolumeCase> cases{{0.25f, 0.25f}, {0.0f, 0.0f},  {1.0f, 1.0f},
                                        {1.5f, 1.0f},   {-0.2f, 0.0f}, {NAN, 0.0f}};
    // Music has to be running for the final check, that volume 0 leaves it playing, to mean
    // anything.
    ASSERT_TRUE(audio().playMusic(kHome, true));
    for (const auto& c : cases) {
        // The order of these two calls matters, as the checks below expect the music entry second
        // to last and the effects entry last.
        audio().setMusicVolume(c.asked);
        audio().setEffectsVolume(c.asked);
        EXPECT_FLOAT_EQ(audio().getMusicVolume(), c.kept) << c.asked;
        EXPECT_FLOAT_EQ(audio().getEffectsVolume(), c.kept) << c.asked;
        const auto& history = audio().history();
        ASSERT_GE(history.size(), 2u);
        EXPECT_EQ(history[history.size() - 2].kind, Kind::SetMusicVolume);
        EXPECT_EQ(history.back().kind, Kind::SetEffectsVolume);
        // The history keeps the raw request: asking for -0.2 gives a volume of 0 but an entry of
        // -0.2. NaN is left out because it never compares equal, even to itself.
        if (!std::isnan(c.asked)) {
            EXPECT_FLOAT_EQ(history.back().volume, c.asked);
        }
    }
    // A volume of 0 silences, it does not stop.
    audio().setMusicVolume(0.0f);
    EXPECT_TRUE(audio().isMusicPlaying());
}

// Id 0 means that nothing was played, so a successful call must return another number, and the
// same file played twice gets two ids.
TEST_F(AudioEngineTest, EffectsAnswerDistinctIdsAndRecordEveryParameter) {
    const unsigned bite = audio().playEffect("sound/bite.wav", false, 1.5f, -0.5f, 0.75f);
    const unsigned loop = audio().playEffect("sound/kick.wav", true);
    const unsigned again = audio().playEffect("sound/bite.wav");
    EXPECT_NE(bite, 0u);
    EXPECT_NE(loop, 0u);
    EXPECT_NE(again, 0u);
    EXPECT_NE(bite, loop);
    EXPECT_NE(loop, again);
    EXPECT_NE(bite, again);

    const auto& history = audio().history();
    ASSERT_EQ(history.size(), 3u);
    const auto& first = history[0];
    EXPECT_EQ(first.kind, Kind::PlayEffect);
    EXPECT_EQ(first.path, "sound/bite.wav");
    EXPECT_FALSE(first.loop);
    EXPECT_FLOAT_EQ(first.pitch, 1.5f);
    EXPECT_FLOAT_EQ(first.pan, -0.5f);
    EXPECT_FLOAT_EQ(first.gain, 0.75f);
    EXPECT_EQ(first.id, bite);
    EXPECT_TRUE(history[1].loop);
    EXPECT_EQ(history[1].id, loop);
}

TEST_F(AudioEngineTest, LoopingEffectsPlayUntilStopped) {
    // With the silent backend a one-shot does not count as playing even straight after its start,
    // so the checks on stopping use looping effects.
    const unsigned oneShot = audio().playEffect("sound/bite.wav");
    const unsigned a = audio().playEffect("sound/kick.wav", true);
    const unsigned b = audio().playEffect("sound/kick.wav", true);
    const unsigned c = audio().playEffect("sound/bite.wav", true);
    EXPECT_FALSE(audio().isEffectPlaying(oneShot));
    EXPECT_TRUE(audio().isEffectPlaying(a));

    audio().stopEffect(a);
    EXPECT_FALSE(audio().isEffectPlaying(a));
    EXPECT_TRUE(audio().isEffectPlaying(b));
    audio().stopEffect(a);  // twice, and unknown ids, are harmless
    audio().stopEffect(0);
    audio().stopEffect(999);
    EXPECT_TRUE(audio().isEffectPlaying(b));

    audio().stopAllEffects();
    EXPECT_FALSE(audio().isEffectPlaying(b));
    EXPECT_FALSE(audio().isEffectPlaying(c));
    EXPECT_EQ(audio().history().back().kind, Kind::StopAllEffects);
}

TEST_F(AudioEngineTest, MissingFilesPlayNothingAndAreReportedOnce) {
    // Starts a piece that exists, so that the failed playMusic further down has something to stop.
    ASSERT_TRUE(audio().playMusic(kTitle, true));
    EXPECT_EQ(audio().playEffect("sound/none.mp3"), 0u);
    EXPECT_EQ(audio().playEffect("sound/none.mp3", true), 0u);
    EXPECT_EQ(audio().playEffect(""), 0u);
    EXPECT_FALSE(audio().preloadEffect("sound/none.mp3"));
    EXPECT_FALSE(audio().preloadMusic("sound/gone.mp3"));
    EXPECT_TRUE(audio().preloadMusic(kHome));

    // Asking for a missing piece stops the old one instead of leaving it on.
    EXPECT_FALSE(audio().playMusic("sound/gone.mp3", true));
    EXPECT_FALSE(audio().isMusicPlaying());
    EXPECT_EQ(audio().currentMusic(), "");

    // One warning per file, not per request: none.mp3 was asked for three times, by two plays and
    // a preload, and gone.mp3 twice.
    EXPECT_EQ(warningsContaining("missing resource: sound/none.mp3"), 1);
    EXPECT_EQ(warningsContaining("missing resource: sound/gone.mp3"), 1);
    // Still recorded, with the id it answered.
    const auto& history = audio().history();
    ASSERT_GE(history.size(), 2u);
    // Entry 0 is the music started at the top, so entry 1 is the first request for the missing
    // effect.
    EXPECT_EQ(history[1].kind, Kind::PlayEffect);
    EXPECT_EQ(history[1].path, "sound/none.mp3");
    EXPECT_EQ(history[1].id, 0u);
}

TEST_F(AudioEngineTest, HistoryKeepsOnlyTheMostRecentRequests) {
    // Ten more requests than fit. Each volume encodes its own index, which lets the check at the
    // end tell which entry is the oldest one kept.
    for (size_t i = 0; i < AudioEngine::kHistoryLimit + 10; ++i) {
        audio().setMusicVolume(static_cast<float>(i) / static_cast<float>(AudioEngine::kHistoryLimit + 10));
    }
    audio().stopMusic();
    EXPECT_EQ(audio().history().size(), AudioEngine::kHistoryLimit);
    EXPECT_EQ(audio().history().back().kind, Kind::StopMusic);
    // With stopMusic there were limit + 11 requests, so the first 11, with indices 0 to 10, have
    // dropped out and index 11 is now in front.
    EXPECT_FLOAT_EQ(audio().history().front().volume,
                    11.0f / static_cast<float>(AudioEngine::kHistoryLimit + 10));
}

// The engine picks its backend at first use: the device one when SDL can open an
// output, else the silent one with the reason logged.
struct DriverCase {
    const char* driver;
    const char* backend;
};

// The backend choice depends on the environment, so the driver variable is changed for each case
// and put back at the end.
TEST_F(AudioEngineTest, FirstUseFallsBackToSilenceWhenNoDeviceOpens) {
    const char* saved = std::getenv("SDL_AUDIODRIVER");
    // Copied at once, because setenv may invalidate the text behind the pointer. After that, saved
    // only tells whether the variable was set.
    const std::string restore = saved ? saved : "";
    for (const DriverCase c : {DriverCase{"no-such-driver", "silent"}, DriverCase{"dummy", "sdlmixer"}}) {
        // Shutting down makes the next request choose a backend again. It also has to drop the
        // silent one forced in SetUp, or the dummy driver could never lead to sdlmixer.
        audio().shutdown();
        ::setenv("SDL_AUDIODRIVER", c.driver, 1);
        m_warnings.clear();
        // This first request triggers the choice. It must succeed in both cases, as the lack of a
        // device is no error for the caller.
        ASSERT_TRUE(audio().playMusic(kTitle, true)) << c.driver;
        EXPECT_STREQ(audio().backendName(), c.backend) << c.driver;
        EXPECT_EQ(warningsContaining("no sound device"), std::string(c.backend) == "silent" ? 1 : 0)
            << c.driver;
    }
    audio().shutdown();
    if (saved) {
        ::setenv("SDL_AUDIODRIVER", restore.c_str(), 1);
    } else {
        ::unsetenv("SDL_AUDIODRIVER");
    }
    // Later tests share this engine and expect the silent backend, not one that opens a device.
    AudioEngine::useSilentBackend();
}

}  // namespace
