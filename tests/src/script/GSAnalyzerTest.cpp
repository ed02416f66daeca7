/*
 * Plays short scripts on an interpreter node and checks what has happened after an exact number of
 * frames. A test writes a script into the scratch directory, hands its name to play(), then steps
 * the engine with frame() and looks at isPlaying(), the parent node, and the objects found by
 * name. play() puts the node on the running scene but runs no step itself; steps start with the
 * following frame, so the frame counts here are part of what is tested. The last two tests need no
 * scene and call the static conversion and factory functions directly.
 */
#include "ScriptFixture.h"
#include "script/GSAnalyzer.h"
#include "script/GSParser.h"
#include "script/GSTInterface.h"
#include "script/GSTalkWindow.h"

#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListenerTouch.h"

#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <string>

namespace {

// Shorthands over the fixture's interpreter. A second play() in the same test would overwrite the
// same file, so tests that need two scripts write the other under its own name.
class GSAnalyzerTest : public test::AnalyzerFixture {
protected:
    void play(const std::string& body) { m_analyzer->play(writeScript("script/t.gsf", body)); }
    [[nodiscard]] bool placed(const char* name) const { return object(name) != nullptr; }
};

// A frame runs steps until one has to wait or none is left, and the end is noticed by a frame that
// starts with no step left. Frame 1 places a, b and c and still reports playing; frame 2 finds
// nothing more and takes the node off the scene.
TEST_F(GSAnalyzerTest, ImmediateStepsRunInOneFrameAndTheEndIsSeenOnTheNext) {
    play(R"(<PlaceObject objectName="a"/><PlaceObject objectName="b"/><PlaceObject objectName="c"/>)");
    EXPECT_TRUE(m_analyzer->isPlaying());
    EXPECT_FALSE(placed("a")) << "nothing runs before the first frame";
    frame();
    EXPECT_TRUE(placed("a") && placed("b") && placed("c"));
    EXPECT_TRUE(m_analyzer->isPlaying());
    frame();
    EXPECT_FALSE(m_analyzer->isPlaying());
    EXPECT_EQ(m_analyzer->getParent(), nullptr);
}

// With no step to run, the first frame is already the one that notices the end, so one frame is
// enough here where the test above needs two.
TEST_F(GSAnalyzerTest, AnEmptyScriptEndsOnTheFirstFrame) {
    play("");
    EXPECT_TRUE(m_analyzer->isPlaying());
    frame();
    EXPECT_FALSE(m_analyzer->isPlaying());
}

// Nothing but the scene holds this one: leaving the scene at the end must not end it mid-call.
TEST_F(GSAnalyzerTest, AnAnalyzerOnlyItsSceneHoldsEndsItsRunSafely) {
    const size_t before = scene()->getChildrenCount();
    // Kept as a raw pointer on purpose: a RefPtr would add an owner and the case would no longer
    // be tested. After the frames below the pointer may dangle, so the test looks at the scene's
    // child count instead.
    gs::GSAnalyzer* loose = gs::GSAnalyzer::create();
    ASSERT_NE(loose, nullptr);
    loose->play(writeScript("script/u.gsf", R"(<Wait duration="0.1"/>)"));
    EXPECT_EQ(scene()->getChildrenCount(), before + 1);
    // The wait takes about 6 frames (0.1 s at 60 a second), plus one to start it and one to notice
    // the end; 12 leaves room to spare.
    frames(12);  // the pool lets go of it, then the end takes it off the scene (the sanitizers watch)
    EXPECT_EQ(scene()->getChildrenCount(), before);
}

TEST_F(GSAnalyzerTest, AWaitingStepHoldsTheStepsAfterIt) {
    play(R"(<PlaceObject objectName="a"/><Wait duration="0.25"/><PlaceObject objectName="b"/>)");
    frame();
    EXPECT_TRUE(placed("a"));
    const int framesHeld = framesUntilPlaced("b");
    // 0.25 s at 60 frames a second, first counted on the frame after the wait started (a frame
    // more when the float sum falls just short).
    EXPECT_GE(framesHeld, 15);
    EXPECT_LE(framesHeld, 16);
    EXPECT_TRUE(m_analyzer->isPlaying());
}

// A waiting step is not polled in the frame that starts it, so even a zero wait costs one frame: b
// is missing after frame 1 and placed in frame 2.
TEST_F(GSAnalyzerTest, AZeroWaitFinishesOnTheNextFramesPoll) {
    play(R"(<Wait duration="0"/><PlaceObject objectName="b"/>)");
    frame();
    EXPECT_FALSE(placed("b"));
    frame();
    EXPECT_TRUE(placed("b"));
}

// Nop, Label and the lower-case talk have no step class. The names from If to AssignValue do have
// one, as the factory test below shows, yet without attributes they must not hold the run either.
// Both objects therefore appear in the first frame.
TEST_F(GSAnalyzerTest, ElementsThatAreNoStepsAreSkipped) {
    play(R"(<PlaceObject objectName="a"/><Nop/><Label labelName="x"/><talk text="lower case"/>
            <If/><Ask/><Jump/><WaitClick/><Variable/><AssignValue/><PlaceObject objectName="b"/>)");
    frame();
    EXPECT_TRUE(placed("a") && placed("b"));
    frame();
    EXPECT_FALSE(m_analyzer->isPlaying());
}

// The flash layer is a child of the scene, not of the interpreter's stage, so dropping the stage
// alone would leave it on screen. The second play() has to clear it at once, before another frame
// runs.
TEST_F(GSAnalyzerTest, PlayWhilePlayingDropsTheOldStageAndItsWaitingStep) {
    play(R"(<DefineSound soundType="se" soundId="s" soundUrl="sound/first.mp3"/>
            <PlaceObject objectName="old"/><Flash duration="5"/>)");
    frame();
    ASSERT_TRUE(placed("old"));
    ASSERT_EQ(flashLayers(), 1);

    m_analyzer->play(writeScript("script/u.gsf", R"(<PlaceObject objectName="new"/><Wait duration="5"/>)"));
    EXPECT_EQ(flashLayers(), 0) << "the old waiting flash went with its run";
    EXPECT_FALSE(placed("old"));
    EXPECT_EQ(m_analyzer->getParent(), scene());
    frame();
    EXPECT_TRUE(placed("new"));
    // The sound table belongs to the interpreter rather than to the run: the second script defines
    // no sound, yet the id from the first still resolves.
    EXPECT_STREQ(m_analyzer->getSound("s"), "sound/first.mp3") << "sounds outlive their script";
}

TEST_F(GSAnalyzerTest, StopEndsTheRunAndLeavesTheScreen) {
    play(R"(<PlaceObject objectName="a"/><Wait duration="5"/>)");
    frame();
    m_analyzer->stop();
    EXPECT_FALSE(m_analyzer->isPlaying());
    EXPECT_EQ(m_analyzer->getParent(), nullptr);
    // With the stage gone, lookups by name answer null instead of reaching into the old run, which
    // is what the next check relies on.
    EXPECT_EQ(m_analyzer->getContents(), nullptr);
    EXPECT_FALSE(placed("a"));
    frame();  // nothing is left scheduled to run
    EXPECT_FALSE(m_analyzer->isPlaying());
}

// The listener sits on the scene itself, below the interpreter that is the scene's child. While a
// script plays, the tap must be swallowed before it gets there. The second tap, after stop(),
// raises the count to 1 and so also proves that the listener was working all along.
TEST_F(GSAnalyzerTest, TouchesGoNowhereElseWhilePlaying) {
    int below = 0;
    auto* listener = eng::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&below](eng::Touch*, eng::Event*) {
        ++below;
        return true;
    };
    eng::Director::getInstance().getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener,
                                                                                              scene());

    play(R"(<Wait duration="5"/>)");
    frame();
    tap();
    EXPECT_EQ(below, 0);
    m_analyzer->stop();
    tap();
    EXPECT_EQ(below, 1);
}

TEST_F(GSAnalyzerTest, TheTalkWindowSitsAtTheBottomCentreOnTopAndHidden) {
    auto* window = gs::GSTalkWindow::create();
    m_analyzer->setTalkWindow(window);
    EXPECT_EQ(window->getParent(), m_analyzer.get());
    EXPECT_EQ(window->getLocalZOrder(), INT_MAX);
    EXPECT_FALSE(window->isVisible());
    // The window's position is in the interpreter's coordinates, so it is converted to world space
    // before it is compared with the visible size.
    const eng::Vec2 world = m_analyzer->convertToWorldSpace(window->getPosition());
    const eng::Size visible = eng::Director::getInstance().getVisibleSize();
    EXPECT_FLOAT_EQ(world.x, visible.width / 2);
    EXPECT_FLOAT_EQ(world.y, 0.f);
    m_analyzer->setTalkWindow(nullptr);
    EXPECT_EQ(m_analyzer->getTalkWindow(), nullptr);
}

// No script is played here. Shape and object lookups must cope without a stage, while the sound
// table can be filled and read all the same.
TEST_F(GSAnalyzerTest, RegistriesAndTablesAnswerNothingWhenIdleOrUnknown) {
    EXPECT_EQ(m_analyzer->getShape("x"), nullptr);
    EXPECT_EQ(m_analyzer->getObject("x"), nullptr);
    m_analyzer->removeObject("x");
    EXPECT_EQ(m_analyzer->getSound(nullptr), nullptr);
    EXPECT_EQ(m_analyzer->getSound("x"), nullptr);
    m_analyzer->setSound("id", "a.mp3");
    m_analyzer->setSound("id", "b.mp3");
    m_analyzer->setSound(nullptr, "c.mp3");
    EXPECT_STREQ(m_analyzer->getSound("id"), "a.mp3") << "the first file stays";
    // getVariable() hands back the text it was given when it has no value for it, with or without
    // the leading colon.
    for (const char* value : {":name", "name", ":", ""}) EXPECT_STREQ(m_analyzer->getVariable(value), value);
    EXPECT_EQ(m_analyzer->getVariable(nullptr), nullptr);
}

// A name leads to the object placed last, here the one at x 2. Removing by that name takes just
// this object off the stage (2 children become 1), and the name does not fall back to the first
// object, which stays on stage unnamed.
TEST_F(GSAnalyzerTest, ObjectsReplacedByNameStayOnStageButAreNoLongerFound) {
    play(R"(<PlaceObject objectName="a" positionX="1"/><PlaceObject objectName="a" positionX="2"/>)");
    // Exactly one frame: a second would notice the end of the script and end the run under the
    // checks below.
    frame();
    gs::GSParser* stage = m_analyzer->getContents();
    ASSERT_EQ(stage->getChildrenCount(), 2u);
    EXPECT_FLOAT_EQ(m_analyzer->getObject("a")->getPositionX(), 2.f);
    m_analyzer->removeObject("a");
    EXPECT_EQ(stage->getChildrenCount(), 1u);
    EXPECT_EQ(m_analyzer->getObject("a"), nullptr);
}

// No frame is run, so labels must be indexed by play() itself. The label without a name must do no
// harm.
TEST_F(GSAnalyzerTest, TheFirstLabelOfANameIsIndexed) {
    play(R"(<Label labelName="x" n="1"/><Label labelName="x" n="2"/><Label/>)");
    const tinyxml2::XMLElement* label = m_analyzer->getContents()->getLabel("x");
    ASSERT_NE(label, nullptr);
    EXPECT_STREQ(label->Attribute("n"), "1");
}

TEST(GSTInterfaceTest, ConversionsReadTheLeadingNumberAndAnswerZeroOtherwise) {
    struct FloatCase {
        const char* text;
        float value;
    };
    // Naming the type in the first element is enough for the list's type to be deduced; the braces
    // after it convert to it. Numbers out of range, hexadecimal, inf and nan give 0, while an
    // unfinished tail is dropped: "3e+" reads as 3, and "+.5e1x" as 0.5 times 10.
    for (const FloatCase& c : {FloatCase{"1.5a", 1.5f},
                               {" -2.25", -2.25f},
                               {"abc", 0.f},
                               {"", 0.f},
                               {"1e99", 0.f},
                               {"0x10", 0.f},
                               {"-0X1p3", 0.f},
                               {"inf", 0.f},
                               {"nan", 0.f},
                               {"+.5e1x", 5.f},
                               {"7.e", 7.f},
                               {"3e+", 3.f},
                               {nullptr, 0.f}}) {
        EXPECT_FLOAT_EQ(gs::GSTInterface::strToFloat(c.text), c.value) << (c.text ? c.text : "null");
    }
    struct IntCase {
        const char* text;
        int value;
    };
    // A value too big for int answers 0; it is not clamped to the largest int.
    for (const IntCase& c :
         {IntCase{"12a", 12}, {" -7", -7}, {"x1", 0}, {"99999999999", 0}, {"-1", -1}, {nullptr, 0}}) {
        EXPECT_EQ(gs::GSTInterface::strToInt(c.text), c.value) << (c.text ? c.text : "null");
    }
    // The int holds alpha, red, green and blue from the top byte down. -16777216 is 0xFF000000,
    // opaque black; 16711680 is 0x00FF0000, red with alpha 0. The three-part colour drops the top
    // byte.
    EXPECT_EQ(gs::GSTInterface::intToColor4B(-16777216), eng::Color4B(0, 0, 0, 255));
    EXPECT_EQ(gs::GSTInterface::intToColor4B(16711680), eng::Color4B(255, 0, 0, 0));
    EXPECT_EQ(gs::GSTInterface::intToColor4B(-1), eng::Color4B(255, 255, 255, 255));
    EXPECT_EQ(gs::GSTInterface::intToColor4B(0x7F123456), eng::Color4B(0x12, 0x34, 0x56, 0x7F));
    EXPECT_EQ(gs::GSTInterface::intToColor3B(0x7F123456), eng::Color3B(0x12, 0x34, 0x56));
}

TEST(GSTInterfaceTest, TheFactoryKnowsExactlyTheTwentyStepNames) {
    for (const char* name :
         {"Talk",       "DefinePlist", "DefineShape", "PlaceObject", "RemoveObject", "TransformObject",
          "ShowObject", "HideObject",  "DefineSound", "PlaySound",   "StopSound",    "Shake",
          "Flash",      "If",          "Ask",         "Jump",        "Wait",         "WaitClick",
          "Variable",   "AssignValue"}) {
        EXPECT_NE(gs::GSTInterface::getClass(name), nullptr) << name;
    }
    // The cast keeps the list's elements at one type, const char*; a bare nullptr would make the
    // deduction fail. Names are matched with their case, so talk is unknown although Talk is
    // known.
    for (const char* name : {"Label", "Nop", "talk", "", static_cast<const char*>(nullptr)}) {
        EXPECT_EQ(gs::GSTInterface::getClass(name), nullptr) << (name ? name : "null");
    }
}

}  // namespace
