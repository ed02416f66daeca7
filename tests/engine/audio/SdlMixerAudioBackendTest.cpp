/*
 * Runs the SDL_mixer backend directly, without the engine above it, so files are given as full
 * paths and the caller picks the effect ids. The fixture writes two valid sounds and one broken
 * file, then opens the backend, and skips the test when no output is available. The tests follow
 * music and effect voices from start to stop and check that bad files fail cleanly. The last test
 * stands apart from the fixture, as it changes the environment to make opening fail.
 */
#include "WavFixture.h"

#include "engine/audio/sdlmixer/SdlMixerAudioBackend.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace {

// Runs on SDL's dummy output (set for every test by the build), so the real mixer
// code is exercised without a sound card.
class SdlMixerAudioBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time out of each other's
        // folders.
        m_dir = std::filesystem::temp_directory_path() / ("mirel-mixer-" + std::to_string(::getpid()));
        std::filesystem::create_directories(m_dir);
        ASSERT_TRUE(writeSilentWav(m_dir / "long.wav", 2.0));
        ASSERT_TRUE(writeSilentWav(m_dir / "other.wav", 2.0));
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // a test reads it.
        std::ofstream(m_dir / "broken.mp3") << "not a sound at all";
        std::string whyNot;
        m_backend = eng::SdlMixerAudioBackend::open(whyNot);
        // A skip in SetUp also skips the test body, so the tests can use m_backend without a null
        // check. TearDown still runs and copes with the null pointer.
        if (!m_backend) GTEST_SKIP() << "no SDL audio output: " << whyNot;
    }
    void TearDown() override {
        // The backend is destroyed before its sound files are deleted, so it never outlives them.
        m_backend.reset();
        std::filesystem::remove_all(m_dir);
    }

    [[nodiscard]] std::string file(const char* name) const { return (m_dir / name).string(); }

    std::filesystem::path m_dir;
    std::unique_ptr<eng::AudioBackend> m_backend;
};

TEST_F(SdlMixerAudioBackendTest, MusicStartsAndStops) {
    EXPECT_FALSE(m_backend->isMusicActive());
    ASSERT_TRUE(m_backend->preloadMusic(file("long.wav")));
    // Looping keeps the piece from ending by itself, so a change in isMusicActive can only come
    // from the calls made here.
    ASSERT_TRUE(m_backend->playMusic(file("long.wav"), true));
    EXPECT_TRUE(m_backend->isMusicActive());
    m_backend->pauseMusic();
    // Changing the volume between pause and resume must not keep the music from coming back.
    m_backend->setMusicVolume(0.5f);
    m_backend->resumeMusic();
    EXPECT_TRUE(m_backend->isMusicActive());
    // Switching pieces replaces the running one.
    ASSERT_TRUE(m_backend->playMusic(file("other.wav"), true));
    EXPECT_TRUE(m_backend->isMusicActive());
    m_backend->stopMusic();
    EXPECT_FALSE(m_backend->isMusicActive());
}

// Voices 7 and 8 read the same file and 9 reads another, which separates stopping by id from
// unloading by file.
TEST_F(SdlMixerAudioBackendTest, EffectIdsMapToTheirOwnVoices) {
    ASSERT_TRUE(m_backend->playEffect(7, file("long.wav"), true, -1.0f, 1.0f));
    ASSERT_TRUE(m_backend->playEffect(8, file("long.wav"), true, 1.0f, 0.5f));
    ASSERT_TRUE(m_backend->playEffect(9, file("other.wav"), true, 0.0f, 0.0f));
    EXPECT_TRUE(m_backend->isEffectPlaying(7));
    EXPECT_TRUE(m_backend->isEffectPlaying(8));
    // An id that was never started counts as not playing.
    EXPECT_FALSE(m_backend->isEffectPlaying(10));

    // Only voice 7 may end here, although voice 8 plays the same sound.
    m_backend->stopEffect(7);
    EXPECT_FALSE(m_backend->isEffectPlaying(7));
    EXPECT_TRUE(m_backend->isEffectPlaying(8));
    m_backend->setEffectsVolume(0.25f);

    // Unloading a sound silences the voices reading it, and only those.
    m_backend->unloadEffect(file("long.wav"));
    EXPECT_FALSE(m_backend->isEffectPlaying(8));
    EXPECT_TRUE(m_backend->isEffectPlaying(9));
    // Playing it again loads it afresh.
    ASSERT_TRUE(m_backend->playEffect(11, file("long.wav"), true, 0.0f, 1.0f));

    m_backend->stopAllEffects();
    EXPECT_FALSE(m_backend->isEffectPlaying(9));
    EXPECT_FALSE(m_backend->isEffectPlaying(11));
}

// Covers a file that exists but holds no sound and one that does not exist. Both must fail in
// preload and in play, for effects and for music, and leave nothing active.
TEST_F(SdlMixerAudioBackendTest, UnreadableFilesFailWithoutPlaying) {
    for (const char* name : {"broken.mp3", "absent.mp3"}) {
        EXPECT_FALSE(m_backend->preloadEffect(file(name))) << name;
        EXPECT_FALSE(m_backend->playEffect(1, file(name), true, 0.0f, 1.0f)) << name;
        EXPECT_FALSE(m_backend->isEffectPlaying(1)) << name;
        EXPECT_FALSE(m_backend->preloadMusic(file(name))) << name;
        EXPECT_FALSE(m_backend->playMusic(file(name), true)) << name;
        EXPECT_FALSE(m_backend->isMusicActive()) << name;
    }
}

// With no driver asked for and nothing to play through, opening gives up at once, naming why,
// instead of letting SDL wait for each driver in turn.
TEST(SdlMixerAudioBackendOpen, NoServerNorCardFailsWithoutTryingSdl) {
    // With an error code the filesystem calls report a missing /dev/snd through ec instead of
    // throwing, and the loop then ends without finding a card.
    std::error_code ec;
    bool card = std::filesystem::exists("/dev/dsp", ec);
    for (std::filesystem::directory_iterator it("/dev/snd", ec), end; !ec && it != end; it.increment(ec))
        card = card || it->path().filename().string().starts_with("pcm");
    // The skip comes before any environment variable is changed, so there is nothing to restore on
    // this path.
    if (card) GTEST_SKIP() << "this machine has a sound card";
    const char* driver = std::getenv("SDL_AUDIODRIVER");
    // The values are copied before the variables change, since getenv's pointers may not survive
    // that. An empty copy stands for a variable that was not set.
    const std::string savedDriver = driver != nullptr ? driver : "";
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    const std::string savedRuntime = runtime != nullptr ? runtime : "";
    const std::filesystem::path empty =
        std::filesystem::temp_directory_path() / ("mirel-nosound-" + std::to_string(::getpid()));
    // An existing but empty runtime folder leaves no sound server socket to be found there.
    std::filesystem::create_directories(empty);
    ::unsetenv("SDL_AUDIODRIVER");
    ::unsetenv("PULSE_SERVER");
    ::setenv("XDG_RUNTIME_DIR", empty.c_str(), 1);

    std::string whyNot;
    const auto backend = eng::SdlMixerAudioBackend::open(whyNot);

    // The environment is restored before the results are checked, so it no longer affects tests
    // that run later in this process.
    if (!savedDriver.empty()) ::setenv("SDL_AUDIODRIVER", savedDriver.c_str(), 1);
    if (savedRuntime.empty())
        ::unsetenv("XDG_RUNTIME_DIR");
    else
        ::setenv("XDG_RUNTIME_DIR", savedRuntime.c_str(), 1);
    std::filesystem::remove_all(empty);
    EXPECT_EQ(backend, nullptr);
    EXPECT_EQ(whyNot, "no sound server or card");
}

}  // namespace
