/*
 * Drives the GSPlayer singleton by script name and checks its playing state, its parent node and
 * the reports it sends. SetUp installs an observer that appends each report to m_reports, so a
 * test compares the whole ordered history and not just the last state. Scripts come from the
 * scratch directory that ScriptFixture puts on the search path.
 */
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "ScriptFixture.h"
#include "script/GSPlayer.h"

namespace {

using Report = GSPlayer::Report;

class GSPlayerTest : public test::ScriptFixture {
protected:
    void SetUp() override {
        ScriptFixture::SetUp();
        m_player = GSPlayer::getInstance();
        ASSERT_NE(m_player, nullptr);
        m_player->setObserver(
            [this](const std::string& name, Report report) { m_reports.emplace_back(name, report); });
    }
    void TearDown() override {
        // The player outlives the test and its observer captures this, so the observer is cleared
        // before the fixture goes. Stopping comes first, while m_reports can still take a final
        // report.
        m_player->stop();
        m_player->setObserver(nullptr);
        ScriptFixture::TearDown();
    }

    GSPlayer* m_player = nullptr;
    std::vector<std::pair<std::string, Report>> m_reports;
};

// A script that cannot be loaded must not leave callers waiting behind a layer that eats touches.
TEST_F(GSPlayerTest, UnloadableScriptEndsAtOnceWithTheReasonLogged) {
    struct Case {
        const char* name;
        const char* file;  // null: no file at all
        const char* reason;
    };
    const Case cases[] = {
        {"missing", nullptr, "not found"},
        {"broken", "<Script><Talk text=\"a\"></Script>", "XML_ERROR"},
        {"empty", "", "XML_ERROR_EMPTY_DOCUMENT"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_reports.clear();
        // Both lists start empty for each case, so a message logged for an earlier script cannot
        // satisfy this one.
        m_logged.clear();
        const std::string path = std::string("script/") + c.name + ".gsf";
        if (c.file != nullptr) writeFile(path, c.file);
        m_player->play(c.name);
        // No frame runs between play() and these checks: the failure and both reports have to
        // happen inside the call.
        EXPECT_FALSE(m_player->isPlaying());
        EXPECT_EQ(m_player->getParent(), nullptr);
        EXPECT_TRUE(logged(path)) << "the file name is logged";
        EXPECT_TRUE(logged(c.reason)) << "the parser's message is logged";
        const std::vector<std::pair<std::string, Report>> expected{{c.name, Report::STARTED},
                                                                   {c.name, Report::FAILED}};
        EXPECT_EQ(m_reports, expected);
    }
}

TEST_F(GSPlayerTest, PlaysByNameAndReportsHowEachRunEnded) {
    // At 60 frames a second 0.05 s is about 3 frames, so 10 frames are ample, while the 5 s script
    // is still waiting when it is cut off.
    writeScript("script/short.gsf", "<Wait duration=\"0.05\"/>");
    writeScript("script/other.gsf", "<Wait duration=\"5\"/>");

    m_player->play("short");
    EXPECT_TRUE(m_player->isPlaying());
    EXPECT_EQ(m_player->getParent(), scene()) << "on the running scene while playing";
    frames(10);
    EXPECT_FALSE(m_player->isPlaying());
    EXPECT_EQ(m_player->getParent(), nullptr);

    m_player->play("other");
    frame();
    m_player->play("short");  // cuts "other" short
    frames(10);
    const std::vector<std::pair<std::string, Report>> expected{
        {"short", Report::STARTED}, {"short", Report::FINISHED}, {"other", Report::STARTED},
        {"other", Report::STOPPED}, {"short", Report::STARTED},  {"short", Report::FINISHED}};
    EXPECT_EQ(m_reports, expected);
}

}  // namespace
