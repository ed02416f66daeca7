/*
 * Builds small street scenes out of real game objects, runs a fixed number of frames and saves a
 * picture of each. Every test puts its nodes on the scene or on the actor layer from the fixture,
 * advances the frames and then calls save, which reads the written file back to check it. The
 * frame count decides which moment of an animation the picture shows, so changing it changes the
 * picture.
 */
#include "StreetFixture.h"
#include "common/Nowloading.h"
#include "common/Popup.h"
#include "data/DTrap.h"
#include "home/Background.h"
#include "street/BiteEffect.h"
#include "street/BloodEffect.h"
#include "street/LevelupTelop.h"
#include "street/Mirel.h"
#include "street/PinkScreenEffect.h"
#include "street/PopupTimer.h"
#include "street/ZOldboy.h"
#include "street/ZTamami.h"
#include "street/ZTrap.h"

#include "engine/render/Image.h"

#include <optional>

namespace {

// Pictures of the street's cast and effects for a person to look at, saved under
// build/screenshots/street/. Each also checks that nothing it drew was missing.
class ScreenshotTest : public test::StreetFixture {
protected:
    // The base set-up has to run first, since it creates the layer that is raised here over nodes
    // left at the default order 0.
    void SetUp() override {
        StreetFixture::SetUp();
        Background::createWithFilename(scene(), "img/bg/bg_01.plist", "bg1_1.png", "bg1_2.png", 2.f,
                                       eng::Vec2::ANCHOR_MIDDLE_BOTTOM);
        layer()->setLocalZOrder(1);
    }

    // A failed ASSERT leaves only this helper, not the calling test, but it does stop the empty
    // optional from being dereferenced below.
    void save(const std::string& name) {
        const std::filesystem::path file = screenshot("street", name);
        std::optional<eng::Image> image = eng::Image::loadFile(file.string());
        ASSERT_TRUE(image.has_value()) << file;
        EXPECT_EQ(image->getWidth(), static_cast<int>(m_screenWidth));
        EXPECT_TRUE(loggedNothingMissing());
    }

    // Fills the caller's record before handing its address to create. The countdown of 600 seconds
    // far outlasts the frames drawn, and a walking man is halted so that he is pictured where he
    // was placed.
    ZOldboy* oldboyAt(ZOldboyState& state, OldboyStatus status, int kind, const eng::Vec2& at) {
        state = record(status, kind, kind, 600, now(), at.x, at.y);
        ZOldboy* oldboy = ZOldboy::create(&state);
        layer()->addChild(oldboy);
        if (status == OldboyStatus::NORMAL) {
            oldboy->stopMove();
            oldboy->playStopAnimation();
        }
        return oldboy;
    }
};

TEST_F(ScreenshotTest, TheCastOnTheStreet) {
    m_girl.look = 2;
    Mirel* girl = Mirel::create(&m_girl);
    layer()->addChild(girl);
    // Node y runs downwards from 0 to −1700, so these three stand one below another.
    oldboyAt(m_oldboys[0], OldboyStatus::NORMAL, 1, {250, -600});
    oldboyAt(m_oldboys[1], OldboyStatus::CROUCH, 2, {800, -1000});
    oldboyAt(m_oldboys[2], OldboyStatus::ZOMBIE, 3, {450, -1400});
    ZTamami* tamami = ZTamami::create();
    layer()->addChild(tamami);
    tamami->setTrapTweet(true);
    ZTrap* trap = ZTrap::create(scene(), 0, {224, 332});
    trap->setSpriteFrame(ZTrap::getTrapPath(5));
    frames(80);
    save("cast");
}

TEST_F(ScreenshotTest, TheBiteMarkAndTheBlood) {
    layer()->runAction(BiteEffect::createWithPosition({500, -800}));
    layer()->runAction(BloodEffect::createWithPosition({900, -1200}));
    frames(12);
    save("bite_and_blood");
}

TEST_F(ScreenshotTest, ThePowderScreen) {
    scene()->runAction(PinkScreenEffect::create());
    frames(66);
    save("powder");
}

TEST_F(ScreenshotTest, TheLevelUpBanner) {
    LevelupTelop::show();
    frames(75);
    save("levelup");
    // The tap goes through the banner's own menu item, and the wait ends only when no banner
    // instance is left.
    tap(centreOf(LevelupTelop::getInstance()->getChildByTag(PopupBase::TAG_MENU)->getChildByTag(0)));
    runUntil([] { return !LevelupTelop::isRunningInstance(); });
}

TEST_F(ScreenshotTest, TheCountdownBalloonOverATrap) {
    ZTrap* trap = ZTrap::create(scene(), 0, {512, 332});
    trap->setSpriteFrame(ZTrap::getTrapPath(ITEM_HOIHOI));
    PopupTimer* timer = PopupTimer::create();
    timer->setPosition(512, 332 + 224);
    scene()->addChild(timer, 2);
    // Two hours and five seconds ahead; a single frame is drawn, so the countdown has hardly moved
    // in the picture.
    SvdTime end = later(2 * 3600 + 5);
    timer->start(&end, nullptr);
    frame();
    save("trap_balloon");
}

TEST_F(ScreenshotTest, ThePopupWindows) {
    Popup::show(Mirel::getGirlStopPath(3), "少女が進化しました", nullptr, 0.f);
    frames(30);
    save("popup_evolution");
}

TEST_F(ScreenshotTest, TheUnlockPopup) {
    Popup::show(ZTrap::getTrapPath(7), "たわしが\n解放されました", nullptr, 0.f);
    frames(30);
    save("popup_unlock");
}

TEST_F(ScreenshotTest, TheLoadingScreen) {
    Nowloading::getInstance()->show();
    frames(3);
    save("nowloading");
    // The loading screen is a shared instance, so it is taken down again before the test ends.
    Nowloading::getInstance()->hide();
    frames(3);
}

}  // namespace
