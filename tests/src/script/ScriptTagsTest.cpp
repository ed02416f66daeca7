/*
 * Runs the script tags one by one against a small stage and checks the nodes, sounds and waits
 * they leave behind. run() appends a marker object and a long wait to the script and steps one
 * frame, so whatever is there right after it was done without waiting. For tags that load
 * pictures, finish() steps on until the marker appears; for timed tags, framesUntilPlaced() counts
 * the frames up to an object placed behind them. Colours in the scripts are signed decimal ints
 * holding alpha, red, green and blue, from the top byte down.
 */
#include "ScriptFixture.h"
#include "common/Nowloading.h"
#include "framework/snd/SoundMgr.h"
#include "script/GSAnalyzer.h"
#include "script/GSParser.h"
#include "script/tag/GSTTransformObject.h"

#include "engine/action/Actions.h"
#include "engine/render/Image.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/LayerColor.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace {

// Every tag against a tiny stage.
class ScriptTagsTest : public test::AnalyzerFixture {
protected:
    // Starts the script and runs its first frame. A marker and a long wait close every script, so
    // the stage stays up to be looked at.
    void run(const std::string& body) {
        m_analyzer->play(
            writeScript("script/t.gsf", body + R"(<PlaceObject objectName="end"/><Wait duration="1000"/>)"));
        frame();
    }
    // Runs frames, letting picture loads finish, until the script's own steps are done.
    void finish(int limit = 600) {
        // The marker is the last step before the closing wait, so seeing it means that the
        // script's own steps are done. Waiting for the loads on each poll keeps the result
        // independent of how fast the disk is. A failed assertion leaves just this helper, not the
        // calling test, which is why tests check their objects for null afterwards.
        ASSERT_TRUE(runUntil(
            [this] {
                eng::TextureCache::getInstance().waitForAsyncLoads();
                return object("end") != nullptr;
            },
            limit));
    }
    // Null once the interpreter has been stopped.
    [[nodiscard]] gs::GSParser* stage() const { return m_analyzer->getContents(); }
    void writePng(const std::string& name, int w, int h) {
        std::filesystem::create_directories((m_scratch / name).parent_path());
        // Four bytes a pixel, all of one value, since the tests look at sizes and not at the
        // picture. The cast comes first so that the multiplication is done in size_t.
        const std::vector<uint8_t> pixels(static_cast<size_t>(w) * h * 4, 200);
        ASSERT_TRUE(eng::Image(w, h, pixels).savePng((m_scratch / name).string()));
    }
};

// One script covers the defaults, the attributes and the odd cases together. It needs finish()
// because the shape's picture loads in the background and holds the steps after it.
TEST_F(ScriptTagsTest, PlaceObjectReadsEveryAttributeWithItsDefault) {
    writePng("img/box.png", 100, 50);
    run(R"(<DefineShape shapeName="box" imageUrl="img/box.png" anchorX="0.5" anchorY="0"/>
           <PlaceObject objectName="plain"/>
           <PlaceObject objectName="down" positionX="30" positionY="100"/>
           <PlaceObject objectName="rect" color="-16777216" scaleX="1280" scaleY="720"/>
           <PlaceObject objectName="pic" shapeName="box" color="2130771712" rotation="45" priority="7"/>
           <PlaceObject objectName="hidden" isHide="true"/><PlaceObject objectName="shown" isHide="yes"/>
           <PlaceObject objectName="hidden1" isHide="1"/>
           <PlaceObject objectName="child" parentObjectName="pic" positionX="10" positionY="20"/>
           <PlaceObject objectName="orphan" parentObjectName="nobody" positionX="5"/>
           <PlaceObject objectName="ghost" shapeName="nosuch"/>
           <PlaceObject/>)");
    finish();
    ASSERT_NE(object("plain"), nullptr);

    EXPECT_EQ(object("plain")->getPosition(), eng::Vec2::ZERO);
    EXPECT_EQ(object("plain")->getAnchorPoint(), eng::Vec2::ANCHOR_TOP_LEFT);
    EXPECT_FLOAT_EQ(object("plain")->getScaleX(), 1.f);
    EXPECT_TRUE(object("plain")->isCascadeOpacityEnabled() && object("plain")->isCascadeColorEnabled());
    EXPECT_EQ(object("plain")->getParent(), stage());
    EXPECT_EQ(object("down")->getPosition(), eng::Vec2(30.f, -100.f)) << "script y grows downwards";

    auto* rect = dynamic_cast<eng::LayerColor*>(object("rect"));
    ASSERT_NE(rect, nullptr);
    // With a colour and no shape, scaleX and scaleY come out as width and height. Hung by its
    // top-left corner at the origin, the box spans y from -720 to 0, so its lower-left origin is
    // (0, -720).
    const eng::Rect box = rect->getBoundingBox();
    EXPECT_EQ(box.origin, eng::Vec2(0.f, -720.f)) << "reaches right and down from the stage origin";
    EXPECT_EQ(box.size, eng::Size(1280.f, 720.f));
    // -16777216 is 0xFF000000: black, with alpha 255 as the opacity.
    EXPECT_EQ(rect->getColor(), eng::Color3B::BLACK);
    EXPECT_EQ(rect->getOpacity(), 255);

    auto* pic = dynamic_cast<eng::Sprite*>(object("pic"));
    ASSERT_NE(pic, nullptr);
    // The script's anchorY counts from the top and the engine's from the bottom, so 0 becomes 1 -
    // 0 = 1.
    EXPECT_EQ(pic->getAnchorPoint(), eng::Vec2(0.5f, 1.f)) << "the shape's anchor, y counted from the top";
    EXPECT_EQ(pic->getContentSize(), eng::Size(100.f, 50.f));
    // 2130771712 is 0x7F00FF00: the low three bytes give pure green, the top byte the opacity
    // 0x7F.
    EXPECT_EQ(pic->getColor(), eng::Color3B(0x00, 0xFF, 0x00));
    EXPECT_EQ(pic->getOpacity(), 0x7F);
    EXPECT_FLOAT_EQ(pic->getRotation(), 45.f);
    EXPECT_EQ(pic->getLocalZOrder(), 7);
    EXPECT_NE(pic, m_analyzer->getShape("box")) << "placing copies the shape";

    EXPECT_FALSE(object("hidden")->isVisible());
    // "true" and "1" hide an object; another word such as "yes" leaves it shown.
    EXPECT_TRUE(object("shown")->isVisible());
    EXPECT_FALSE(object("hidden1")->isVisible());
    EXPECT_EQ(object("child")->getParent(), pic);
    // The parent is 100 by 50 with its anchor at (0.5, 1), which is the point (50, 50) in its own
    // space. Adding x 10 and taking away y 20 gives (60, 30).
    EXPECT_EQ(object("child")->getPosition(), eng::Vec2(60.f, 30.f)) << "counted from the parent's anchor";
    EXPECT_EQ(object("orphan")->getParent(), stage());
    EXPECT_EQ(object("ghost"), nullptr) << "an unknown shape places nothing";
    // The object without a name counts as well. The child hangs under pic and the ghost was not
    // placed, so neither is among the ten.
    EXPECT_EQ(stage()->getChildrenCount(), 10u) << "nine placed and the marker";
}

// The load is still pending after the first frame: the step behind it has not run and the loading
// screen is up. The show count must come down again by the time the steps are done, or the screen
// would stay covered.
TEST_F(ScriptTagsTest, DefineShapeHoldsTheRunUntilThePictureHasLoaded) {
    writePng("img/slow.png", 8, 8);
    run(R"(<DefineShape shapeName="s" imageUrl="img/slow.png"/><PlaceObject objectName="o" shapeName="s"/>)");
    EXPECT_EQ(object("o"), nullptr) << "nothing is placed from a picture still loading";
    EXPECT_GE(Nowloading::getInstance()->getShowCount(), 1);
    finish();
    EXPECT_LE(Nowloading::getInstance()->getShowCount(), 0);
    eng::Node* shape = m_analyzer->getShape("s");
    ASSERT_NE(shape, nullptr);
    EXPECT_EQ(shape->getAnchorPoint(), eng::Vec2(0.f, 1.f)) << "default anchor: the top-left";
    EXPECT_EQ(shape->getParent(), nullptr) << "shapes are never shown themselves";
}

// The stop has to take back the loading screen raised by the unfinished load, because the
// completion arrives when the tag is gone and can no longer do it.
TEST_F(ScriptTagsTest, ARunStoppedMidLoadTakesTheLoadingScreenDown) {
    writePng("img/slow.png", 8, 8);
    run(R"(<DefineShape shapeName="s" imageUrl="img/slow.png"/>)");
    ASSERT_GE(Nowloading::getInstance()->getShowCount(), 1);
    m_analyzer->stop();
    EXPECT_LE(Nowloading::getInstance()->getShowCount(), 0);
    // The load is completed and then given frames to deliver its result, so that the late
    // completion really happens within this test.
    eng::TextureCache::getInstance().waitForAsyncLoads();
    frames(3);  // the late completion finds its tag gone
    EXPECT_LE(Nowloading::getInstance()->getShowCount(), 0);
    EXPECT_FALSE(Nowloading::getInstance()->isVisible()) << "nothing is left covering the screen";
}

// A shape with no usable picture still counts as defined. Objects placed from it exist with size
// zero, whereas a shape name that was never defined places nothing. There is no finish() here,
// because nothing may wait.
TEST_F(ScriptTagsTest, DefineShapeWithoutItsPictureRegistersAnEmptyShapeAtOnce) {
    run(R"(<DefineShape shapeName="none" imageUrl="img/nosuch.png"/><DefineShape shapeName="bare"/>
           <PlaceObject objectName="a" shapeName="none"/><PlaceObject objectName="b" shapeName="bare"/>)");
    ASSERT_NE(object("a"), nullptr) << "finished in the first frame";
    EXPECT_EQ(object("a")->getContentSize(), eng::Size::ZERO);
    EXPECT_NE(object("b"), nullptr);
    EXPECT_LE(Nowloading::getInstance()->getShowCount(), 0);
}

// The frame names in the sheet become the shape names, so a PlaceObject can use "right.png"
// without a DefineShape.
TEST_F(ScriptTagsTest, DefinePlistMakesAShapeOfEveryFrame) {
    writePng("img/sheet.png", 64, 32);
    // The metadata names no picture; sheet.png, written above, shares the plist's path and base
    // name.
    writeFile("img/sheet.plist", R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
 <key>frames</key><dict>
  <key>left.png</key><dict><key>frame</key><string>{{0,0},{32,32}}</string><key>rotated</key><false/></dict>
  <key>right.png</key><dict><key>frame</key><string>{{32,0},{16,32}}</string><key>rotated</key><false/></dict>
 </dict>
 <key>metadata</key><dict><key>format</key><integer>2</integer></dict>
</dict></plist>)");
    run(R"(<DefinePlist plistName="img/sheet.plist"/><PlaceObject objectName="r" shapeName="right.png"/>)");
    EXPECT_EQ(object("r"), nullptr);
    finish();
    ASSERT_NE(object("r"), nullptr);
    // The size is that of the frame, {16,32}, and not that of the whole 64 by 32 sheet.
    EXPECT_EQ(object("r")->getContentSize(), eng::Size(16.f, 32.f));
    EXPECT_EQ(object("r")->getAnchorPoint(), eng::Vec2::ANCHOR_TOP_LEFT);
    EXPECT_NE(m_analyzer->getShape("left.png"), nullptr);
    EXPECT_LE(Nowloading::getInstance()->getShowCount(), 0);
}

TEST_F(ScriptTagsTest, DefinePlistOnACachedSheetFinishesInTheSameFrame) {
    // The fixture loaded this sheet's picture already.
    run(R"(<DefinePlist plistName="ui/hukidasi.plist"/><PlaceObject objectName="w" shapeName="str_wind02.png"/>)");
    // Checked straight after run(), with no finish(): a cached picture must not cost the script a
    // frame.
    ASSERT_NE(object("w"), nullptr);
    EXPECT_GT(object("w")->getContentSize().width, 0.f);
}

// Covers a plist that does not exist and a tag with no plist name. Neither may hold the run or
// leave the loading screen up, since no load would ever come back to release it.
TEST_F(ScriptTagsTest, DefinePlistOnAMissingSheetFinishesAtOnce) {
    run(R"(<DefinePlist plistName="img/nosuch.plist"/><DefinePlist/><PlaceObject objectName="a"/>)");
    EXPECT_NE(object("a"), nullptr);
    EXPECT_LE(Nowloading::getInstance()->getShowCount(), 0);
}

// Removing p takes its name out of the lookup and its node off the stage, but leaves the name of
// its child alone. A script can thus still find c, although c is no longer running. Names that
// lead nowhere, or are left out, are passed over and the steps after them still run.
TEST_F(ScriptTagsTest, RemoveShowAndHideActOnNamedObjectsOnly) {
    run(R"(<PlaceObject objectName="p"/><PlaceObject objectName="c" parentObjectName="p"/>
           <PlaceObject objectName="v" isHide="true"/><PlaceObject objectName="h"/>
           <RemoveObject objectName="p"/><RemoveObject objectName="nobody"/><RemoveObject/>
           <ShowObject objectName="v"/><HideObject objectName="h"/><ShowObject objectName="x"/><HideObject/>)");
    EXPECT_EQ(object("p"), nullptr);
    ASSERT_NE(object("c"), nullptr) << "a removed object's children can still be found";
    EXPECT_FALSE(object("c")->isRunning()) << "but left the stage with it";
    EXPECT_TRUE(object("v")->isVisible());
    EXPECT_FALSE(object("h")->isVisible());
}

// Without a duration the values are in place by the end of the first frame, so several transforms
// of one object build on each other in script order.
TEST_F(ScriptTagsTest, TransformObjectSetsValuesAtOnceWithoutADuration) {
    run(R"(<PlaceObject objectName="o" positionX="5" positionY="5"/>
           <TransformObject objectName="o" positionX="10" isRelative="true"/>
           <TransformObject objectName="o" positionX="10" isRelative="true"/>
           <PlaceObject objectName="a"/>
           <TransformObject objectName="a" positionX="1" positionY="2" scaleX="3" scaleY="4" rotation="5" color="-2147418368"/>
           <TransformObject objectName="a" scaleX="1" isRelative="true"/>
           <TransformObject objectName="nobody" positionX="9"/><TransformObject positionX="9"/>)");
    // x is 5 + 10 + 10 = 25. The script gives no positionY in the transforms, so y stays at -5,
    // the placed 5 turned downwards.
    EXPECT_EQ(object("o")->getPosition(), eng::Vec2(25.f, -5.f)) << "relative offsets add up";
    eng::Node* a = object("a");
    EXPECT_EQ(a->getPosition(), eng::Vec2(1.f, -2.f));
    // A relative scale is added, not multiplied: 3 + 1 = 4. scaleY keeps the 4 set by the
    // transform before.
    EXPECT_FLOAT_EQ(a->getScaleX(), 4.f);
    EXPECT_FLOAT_EQ(a->getScaleY(), 4.f);
    EXPECT_FLOAT_EQ(a->getRotation(), 5.f);
    // -2147418368 is 0x8000FF00: green, with opacity 0x80.
    EXPECT_EQ(a->getColor(), eng::Color3B(0x00, 0xFF, 0x00));
    EXPECT_EQ(a->getOpacity(), 0x80);
}

// Both transforms start in the first frame. n lasts 1 s without holding the script; w lasts 0.5 s,
// about 30 frames, and holds it because of isWait.
TEST_F(ScriptTagsTest, TransformObjectAnimatesAndWaitsOnlyWhenAsked) {
    run(R"(<PlaceObject objectName="w"/><PlaceObject objectName="n"/>
           <TransformObject objectName="n" positionX="100" duration="1"/>
           <TransformObject objectName="w" positionX="100" duration="0.5" isWait="true"/>
           <PlaceObject objectName="after"/>)");
    EXPECT_EQ(object("after"), nullptr) << "held by the waiting transform";
    EXPECT_GT(object("n")->getNumberOfRunningActions(), 0u) << "the one that does not wait runs alongside";
    const int held = framesUntilPlaced("after");
    EXPECT_GE(held, 30);
    EXPECT_LE(held, 32);
    EXPECT_FLOAT_EQ(object("w")->getPositionX(), 100.f);
    // When w is done, n is about halfway through its second, so its x has to be short of 100. Had
    // the script waited for n as well, it would have arrived.
    EXPECT_LT(object("n")->getPositionX(), 100.f) << "still moving";
}

// A tween is created just for what has to change over time. The same colour needs none, and a
// priority is set at once even with a duration, as there are no steps between two z-orders.
TEST_F(ScriptTagsTest, TransformObjectEdgeCases) {
    run(R"(<PlaceObject objectName="a" color="-1"/><PlaceObject objectName="b"/><PlaceObject objectName="c"/>
           <TransformObject objectName="a" color="-1" duration="1"/>
           <TransformObject objectName="b" priority="9" duration="1"/>
           <TransformObject objectName="c" duration="0" isWait="true" positionX="3"/>
           <PlaceObject objectName="after"/>)");
    EXPECT_EQ(object("a")->getNumberOfRunningActions(), 0u) << "the same colour adds no tint and no fade";
    EXPECT_EQ(object("b")->getLocalZOrder(), 9);
    EXPECT_EQ(object("b")->getParent(), stage()) << "re-added under its parent";
    EXPECT_EQ(object("b")->getNumberOfRunningActions(), 0u);
    EXPECT_FLOAT_EQ(object("c")->getPositionX(), 3.f);
    // This is the rule of the zero wait: a step that waits is polled from the next frame on,
    // however short it is.
    EXPECT_EQ(object("after"), nullptr) << "a zero transform that waits finishes on the next poll";
    frame();
    EXPECT_NE(object("after"), nullptr);
}

// The expected x is 100 times the eased progress at half time: QuadIn gives 0.5 squared = 0.25,
// QuadOut 1 - 0.25 = 0.75, CubicIn 0.5 cubed = 0.125. "EaseIn" and null take the linear path.
TEST_F(ScriptTagsTest, TweensEaseByNameAndUnknownNamesEaseLinearly) {
    struct Case {
        const char* name;
        float halfway;  // progress at half time
    };
    for (const Case& c : {Case{"LinearIn", 0.5f},
                          {"EaseIn", 0.5f},
                          {nullptr, 0.5f},
                          {"QuadIn", 0.25f},
                          {"QuadOut", 0.75f},
                          {"CubicIn", 0.125f},
                          {"SineInOut", 0.5f}}) {
        SCOPED_TRACE(c.name ? c.name : "null");
        eng::RefPtr<eng::Node> node = eng::Node::create();
        eng::ActionInterval* tween =
            gs::GSTTransformObject::createTween(c.name, eng::MoveTo::create(1.f, eng::Vec2(100.f, 0.f)));
        ASSERT_NE(tween, nullptr);
        // The node is on no scene and no frame is run, so the two steps below are what moves it.
        node->runAction(tween);
        // A step of zero starts the tween, so that the half second after it is counted in full.
        tween->step(0.f);
        tween->step(0.5f);
        EXPECT_NEAR(node->getPositionX(), 100.f * c.halfway, 0.5f);
    }
}

// The waiting shake takes its delay and its duration together: 0.25 + 0.25 = 0.5 s, or about 30
// frames. The shake of an unknown target asks to wait too, but must not push the count past the
// upper bound.
TEST_F(ScriptTagsTest, ShakeHoldsTheRunOnlyWithIsWait) {
    run(R"(<PlaceObject objectName="o" positionX="50"/>
           <Shake targetName="o" duration="0.5" amplitudeX="8" amplitudeY="8"/>
           <PlaceObject objectName="free"/>
           <Shake duration="0.25" delay="0.25" isWait="true"/>
           <Shake targetName="nobody" isWait="true"/>
           <PlaceObject objectName="after"/>)");
    EXPECT_NE(object("free"), nullptr) << "a shake without isWait lets the script go on";
    EXPECT_EQ(object("after"), nullptr);
    const int held = framesUntilPlaced("after");
    EXPECT_GE(held, 30) << "delay and shake";
    EXPECT_LE(held, 32);
    // o shakes for 0.5 s from the first frame without holding the script; the extra frames make
    // sure that it has ended before its resting place is checked.
    frames(5);
    EXPECT_EQ(object("o")->getPosition(), eng::Vec2(50.f, 0.f)) << "put back where it stood";
    EXPECT_EQ(stage()->getPosition(), eng::Vec2::ZERO);
}

// 16777215 is 0x00FFFFFF, white with alpha 0, and has nothing to show or wait for. -65536 is
// 0xFFFF0000, opaque red, and holds the run for its 0.5 s even without isWait.
TEST_F(ScriptTagsTest, FlashCoversEverythingUntilItHasFaded) {
    run(R"(<Flash color="16777215"/><PlaceObject objectName="a"/><Flash duration="0.5" color="-65536"/>
           <PlaceObject objectName="after"/>)");
    EXPECT_NE(object("a"), nullptr) << "a transparent flash finishes at once";
    // Just the red flash counts: the transparent one has left no layer on the scene.
    EXPECT_EQ(flashLayers(), 1);
    const int held = framesUntilPlaced("after");
    EXPECT_GE(held, 29);
    EXPECT_LE(held, 32);
    EXPECT_EQ(flashLayers(), 0) << "the faded layer is gone";
}

// A sound needs a type and a definition to be played. Of the PlaySound lines, the effect "kick"
// and the music "m" qualify; the others name an unlisted file, an unknown id, an id whose
// definition was ignored, or no type.
TEST_F(ScriptTagsTest, SoundsPlayOnlyWhenDefinedAndListed) {
    using ruk::snd::SoundMgr;
    auto& audio = eng::AudioEngine::getInstance();
    run(R"(<DefineSound soundType="se" soundId="kick" soundUrl="sound/kick.mp3"/>
           <DefineSound soundType="se" soundId="kick" soundUrl="sound/bite.mp3"/>
           <DefineSound soundType="se" soundId="odd" soundUrl="sound/odd.mp3"/>
           <DefineSound soundType="bgm" soundId="m" soundUrl="sound/cold.mp3"/>
           <DefineSound soundId="x" soundUrl="sound/shine.mp3"/>
           <PlaySound soundType="se" soundId="kick" loop="true" volume="0"/>
           <PlaySound soundType="se" soundId="odd"/><PlaySound soundType="se" soundId="undefined"/>
           <PlaySound soundType="se" soundId="x"/><PlaySound soundId="kick"/>
           <PlaySound soundType="bgm" soundId="m" fade="12.7"/>)");
    EXPECT_STREQ(m_analyzer->getSound("kick"), "sound/kick.mp3") << "the first file stays";
    EXPECT_EQ(m_analyzer->getSound("x"), nullptr) << "a definition without its type is ignored";
    // One request, although volume is 0: a silent effect is still played. The PlaySound for "kick"
    // without a type adds none.
    EXPECT_EQ(effectsPlayed("sound/kick.mp3"), 1);
    EXPECT_EQ(effectsPlayed("sound/bite.mp3"), 0);
    EXPECT_EQ(effectsPlayed("sound/odd.mp3"), 0) << "a file outside the effect list is not played";
    bool preloaded = false;
    // The engine's request history is searched, as a preload leaves nothing else to look at here.
    for (const auto& request : audio.history()) {
        if (request.kind == eng::AudioEngine::Request::Kind::PreloadMusic && request.path == "sound/cold.mp3")
            preloaded = true;
    }
    EXPECT_TRUE(preloaded);
    // The music manager is stepped by hand, to give the requested change time to take hold before
    // the current number is read.
    for (int i = 0; i < 20; ++i) SoundMgr::Update();
    EXPECT_EQ(SoundMgr::GetBGMNo(), 2) << "cold.mp3 is music 2";

    // The history keeps growing, so the search below starts here and sees just the requests made
    // from the second script on.
    const size_t before = audio.history().size();
    m_analyzer->play(writeScript("script/s.gsf",
                                 R"(<StopSound soundType="se"/><StopSound/><StopSound soundType="bgm"/>)"));
    frame();
    bool stoppedEffects = false;
    for (size_t i = before; i < audio.history().size(); ++i) {
        if (audio.history()[i].kind == eng::AudioEngine::Request::Kind::StopAllEffects) stoppedEffects = true;
    }
    EXPECT_TRUE(stoppedEffects);
    for (int i = 0; i < 20; ++i) SoundMgr::Update();
    EXPECT_FALSE(SoundMgr::IsBGMPlaying());
}

// A fade beyond any frame count (caught by the sanitizer build) is as long as int allows, or none.
TEST_F(ScriptTagsTest, FadesOutOfRangeStillPlayTheMusic) {
    using ruk::snd::SoundMgr;
    // Both values fit in a float, so they are not turned into 0 while the text is read, as 1e99
    // would be. They reach the conversion to an int frame count, where a plain cast out of range
    // is undefined behaviour.
    for (const char* fade : {"-1e30", "3e38"}) {
        SCOPED_TRACE(fade);
        run(std::string(R"(<DefineSound soundType="bgm" soundId="m" soundUrl="sound/cold.mp3"/>
           <PlaySound soundType="bgm" soundId="m" fade=")") +
            fade + "\"/>");
        for (int i = 0; i < 20; ++i) SoundMgr::Update();
        EXPECT_EQ(SoundMgr::GetBGMNo(), 2);
        // Stops the music without a fade and steps the manager again, so that the next case starts
        // from silence and its number has to come from its own PlaySound.
        SoundMgr::StopBGM(0);
        for (int i = 0; i < 20; ++i) SoundMgr::Update();
    }
}

}  // namespace
