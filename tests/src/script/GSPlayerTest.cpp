/*
 * Checks the player that runs scripts by bare name and tells an observer how they went. The
 * fixture records the reports as (name, report) pairs in the order they arrive, so a test can
 * compare a whole history at once. A run opens with STARTED and closes with FINISHED, STOPPED or
 * FAILED, depending on whether it ran out, was cut short or could not be loaded. The name "short"
 * stands for the file script/short.gsf on the search path.
 */
#include "ScriptFixture.h"
#include "script/GSPlayer.h"

#include "engine/event/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using Report = GSPlayer::Report;

// The observer captures this test object, so it must be cleared before the object is gone. stop()
// comes first, while the record can still take its report, and the base class takes the scene down
// last.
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
    // These go through writeFile() because writeScript() would wrap them in a well-formed root
    // element and hide the damage.
    const Case cases[] = {
        {"missing", nullptr, "not found"},
        {"broken", "<Script><Talk text=\"a\"></Script>", "XML_ERROR"},
        {"empty", "", "XML_ERROR_EMPTY_DOCUMENT"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both records are emptied so that a log line or report from the case before cannot
        // satisfy this one.
        m_reports.clear();
        m_logged.clear();
        const std::string path = std::string("script/") + c.name + ".gsf";
        if (c.file != nullptr) writeFile(path, c.file);
        m_player->play(c.name);
        // No frame has run since play(): the failure has to be settled inside that call, with
        // STARTED still reported ahead of FAILED.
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
    writeScript("script/short.gsf", "<Wait duration=\"0.05\"/>");
    writeScript("script/other.gsf", "<Wait duration=\"5\"/>");

    m_player->play("short");
    EXPECT_TRUE(m_player->isPlaying());
    EXPECT_EQ(m_player->getParent(), scene()) << "on the running scene while playing";
    // 0.05 s is 3 frames at 60 a second; 10 also cover the start and the noticing of the end.
    frames(10);
    EXPECT_FALSE(m_player->isPlaying());
    EXPECT_EQ(m_player->getParent(), nullptr);

    m_player->play("other");
    frame();
    // The run being replaced is closed before the new one opens, so STOPPED for "other" stands
    // ahead of the second STARTED for "short" in the expected list.
    m_player->play("short");  // cuts "other" short
    frames(10);
    const std::vector<std::pair<std::string, Report>> expected{
        {"short", Report::STARTED}, {"short", Report::FINISHED}, {"other", Report::STARTED},
        {"other", Report::STOPPED}, {"short", Report::STARTED},  {"short", Report::FINISHED}};
    EXPECT_EQ(m_reports, expected);
}

TEST_F(GSPlayerTest, ARunEndsWithTheSceneItPlaysOn) {
    writeScript("script/long.gsf", "<Wait duration=\"100\"/>");
    m_player->play("long");
    frame();
    ASSERT_TRUE(m_player->isPlaying());
    // As a scene switch of the game does it: every listener goes first.
    eng::Director::getInstance().getEventDispatcher()->removeAllEventListeners();
    // Nobody calls stop() here. The player has to notice by itself that its scene went, and report
    // STOPPED rather than FINISHED, since the wait of 100 s was far from over.
    eng::Director::getInstance().replaceScene(eng::Scene::create());
    frame();
    EXPECT_FALSE(m_player->isPlaying()) << "callers polling it go on";
    ASSERT_FALSE(m_reports.empty());
    EXPECT_EQ(m_reports.back(), std::make_pair(std::string("long"), Report::STOPPED));
    writeScript("script/next.gsf", "<Wait duration=\"0.05\"/>");
    m_player->play("next");
    EXPECT_EQ(m_player->getParent(), eng::Director::getInstance().getRunningScene()) << "and it plays again";
    frames(10);
    EXPECT_FALSE(m_player->isPlaying());
}

// The stage hangs from the top of the screen unless the script holds it by the bottom: then its
// stageBottom falls on the bottom edge whatever the screen's height.
TEST_F(GSPlayerTest, AStageHeldByTheBottomPutsItsStageBottomOnTheScreensBottom) {
    const float height = eng::Director::getInstance().getVisibleSize().height;
    struct Case {
        const char* root;
        float y;  // script y of the object
        float expected;
    };
    // Script y grows downwards. Held by the top, an object lands at height - y. Held by the bottom
    // it lands at stageBottom - y: 2000 - 2000 = 0 and 2000 - 1400 = 600, with the screen's height
    // playing no part.
    const Case cases[] = {
        {"<Script>", 0.f, height},
        {"<Script>", 1400.f, height - 1400.f},
        {"<Script stageBottom=\"2000\">", 2000.f, 0.f},
        {"<Script stageBottom=\"2000\">", 1400.f, 600.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.root) + " y " + std::to_string(c.y));
        // The root element itself varies, so the file is put together by hand instead of by
        // writeScript(). The wait keeps the stage up while the object is measured.
        writeFile("script/staged.gsf", std::string("<?xml version=\"1.0\"?>") + c.root +
                                           "<PlaceObject objectName=\"o\" positionY=\"" +
                                           std::to_string(c.y) + "\"/><Wait duration=\"5\"/></Script>");
        m_player->play("staged");
        frame();
        eng::Node* object = m_player->getObject("o");
        ASSERT_NE(object, nullptr);
        // A node's position is in its parent's space, so the parent does the conversion to world
        // space.
        const eng::Vec2 world = object->getParent()->convertToWorldSpace(object->getPosition());
        EXPECT_NEAR(world.y, c.expected, 0.01f);
        m_player->stop();
    }
}

}  // namespace
