/*
 * Checks that the screen tags and the application scene ids each produce the right class once the
 * app's start-up wiring has run. Both tests walk a table that pairs an identifier with a type,
 * create the object through the public factory and compare its runtime type exactly. Nothing is
 * run or drawn; only the mapping is tested.
 */
#include "GameFixture.h"
#include "app/scene/SceneFactory.h"
#include "game/Screens.h"
#include "home/HomeScene.h"
#include "home/sub/BookGirlScene.h"
#include "home/sub/BookOldboyScene.h"
#include "home/sub/BookZombieScene.h"
#include "home/sub/CommercialScene.h"
#include "home/sub/ConfigScene.h"
#include "home/sub/HelpScene.h"
#include "home/sub/ItemForTrapScene.h"
#include "home/sub/ItemScene.h"
#include "home/sub/MenuScene.h"
#include "home/sub/PolicyScene.h"
#include "home/sub/ShareScene.h"
#include "script/EndingScene.h"
#include "script/StoryScene.h"
#include "startup/LogoScene.h"
#include "startup/THomeScene.h"
#include "startup/TitleScene.h"
#include "startup/TutorItemScene.h"
#include "startup/TutorStreetScene.h"
#include "street/StreetScene.h"

#include "engine/scene/Layer.h"

#include <gtest/gtest.h>

#include <typeinfo>

namespace {

using mirel::scene::SceneFactory;
using mirel::scene::home::SceneTag;
namespace sub = mirel::scene::home::sub;

// The launch's wiring (GameFixture::startApp runs it, as the application delegate does).
class ScreensTest : public test::GameFixture {
protected:
    // The base fixture must be ready before startApp. Both tests ask for screens by identifier
    // alone, so the wiring has to be in place before the first request.
    void SetUp() override {
        GameFixture::SetUp();
        startApp();
    }
};

TEST_F(ScreensTest, EveryHomeTagBuildsItsOwnScreen) {
    const struct {
        SceneTag tag;
        // A reference is enough here, since the objects that typeid yields live until the program
        // ends.
        const std::type_info& screen;
    } cases[] = {
        {SceneTag::Street, typeid(sub::StreetScene)},
        {SceneTag::Item, typeid(sub::ItemScene)},
        {SceneTag::ItemForTrap, typeid(sub::ItemForTrapScene)},
        {SceneTag::BookOldboy, typeid(sub::BookOldboyScene)},
        {SceneTag::BookZombie, typeid(sub::BookZombieScene)},
        {SceneTag::BookGirl, typeid(sub::BookGirlScene)},
        {SceneTag::Story, typeid(sub::StoryScene)},
        {SceneTag::Share, typeid(sub::ShareScene)},
        {SceneTag::Menu, typeid(sub::MenuScene)},
        {SceneTag::Config, typeid(sub::ConfigScene)},
        {SceneTag::Help, typeid(sub::HelpScene)},
        {SceneTag::Policy, typeid(sub::PolicyScene)},
        {SceneTag::Commercial, typeid(sub::CommercialScene)},
        {SceneTag::TutorStreet, typeid(sub::TutorStreetScene)},
        {SceneTag::TutorItem, typeid(sub::TutorItemScene)},
        {SceneTag::Ending, typeid(sub::EndingScene)},
    };
    for (const auto& c : cases) {
        // The loop reuses the same checks, so the type's name is attached to tell which row
        // failed.
        SCOPED_TRACE(c.screen.name());
        sub::HomeSubScene* screen = sub::HomeSubScene::createScene(c.tag);
        // Must be an ASSERT: typeid on a dereferenced null pointer throws, which would hide the
        // row's real failure.
        ASSERT_NE(screen, nullptr);
        // Dereferencing gives the type of the object itself, not of the declared base class. A
        // dynamic_cast would also accept a class derived from the expected one.
        EXPECT_EQ(typeid(*screen), c.screen);
        // The tag doubles as the node's own tag, so a screen can be recognised later by the same
        // number it was requested with.
        EXPECT_EQ(screen->getTag(), static_cast<int>(c.tag));
        // The screen was never put into a running scene, so the test releases it itself before
        // going on to the next.
        screen->dispose();
    }
}

TEST_F(ScreensTest, EveryAppSceneIdMakesItsScene) {
    const struct {
        app::SCENE_ID id;
        const std::type_info& scene;
    } cases[] = {
        {app::SCENE_LOGO, typeid(mirel::scene::logo::LogoScene)},
        {app::SCENE_TITLE, typeid(mirel::scene::title::TitleScene)},
        {app::SCENE_HOME, typeid(mirel::scene::home::HomeScene)},
        {app::SCENE_TUTORIAL_HOME, typeid(mirel::scene::home::THomeScene)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scene.name());
        // These scenes come back as plain layers, so the runtime type is what tells a home scene
        // from its tutorial counterpart.
        eng::Layer* scene = SceneFactory::create(c.id);
        ASSERT_NE(scene, nullptr);
        EXPECT_EQ(typeid(*scene), c.scene);
    }
    // The start-up scene is the launch's own, never made by id.
    EXPECT_EQ(SceneFactory::create(app::SCENE_INIT), nullptr);
}

}  // namespace
