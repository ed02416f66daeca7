/*
 * Fills the lookups that scene changes rely on, so it has to run before the first scene asks for
 * another one.
 */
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

namespace mirel::game {

void registerScreens() {
    // Application scenes go in by id: HomeScene, for one, adds itself to the SceneFactory under
    // app::SCENE_HOME.
    scene::logo::LogoScene::registerId();
    scene::title::TitleScene::registerId();
    scene::home::HomeScene::registerId();
    scene::home::THomeScene::registerId();

    using namespace scene::home::sub;
    // Home screens go in by tag, which is all HomeSubScene::createScene() is given to build one.
    // The tutorial's street and item screens are registered beside the normal ones, since a home
    // scene picks its street through the virtual getStreetSceneTag().
    StreetScene::registerTag();
    EndingScene::registerTag();
    StoryScene::registerTag();
    ItemScene::registerTag();
    ItemForTrapScene::registerTag();
    BookOldboyScene::registerTag();
    BookZombieScene::registerTag();
    BookGirlScene::registerTag();
    ShareScene::registerTag();
    MenuScene::registerTag();
    ConfigScene::registerTag();
    HelpScene::registerTag();
    PolicyScene::registerTag();
    CommercialScene::registerTag();
    TutorStreetScene::registerTag();
    TutorItemScene::registerTag();
}

}  // namespace mirel::game
