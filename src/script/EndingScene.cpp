#include "script/EndingScene.h"

#include "app/App.h"
#include "home/HomeEvents.h"
#include "street/Mirel.h"
#include "engine/event/EventDispatcher.h"
#include "engine/scene/Director.h"

namespace mirel::scene::home::sub {

namespace {
constexpr int kScriptPlayingStep = 4;
constexpr int kWindowStep = 11;
}  // namespace

bool EndingScene::init() {
    if (!HomeSubScene::init() || !app::App::m_Instance) return false;
    eng::Node* actors = createLayers();
    if (!actors) return false;
    m_GirlState = *app::App::m_Instance->m_Svd.getGirlState();
    m_GirlState.look = ENDING_LOOK;
    createGirl(&m_GirlState, actors);
    if (girl) girl->stopMove();
    draggedOldboy = nullptr;
    // The ending's episode runs through the street's level-up steps from the script on.
    newLevel = ENDING_LEVEL;
    step = 3;
    return true;
}

bool EndingScene::onTouchBegan(eng::Touch*, eng::Event*) {
    return false;
}

bool EndingScene::entryOldboy(float) {
    if (step == kScriptPlayingStep && girl) girl->setVisible(false);
    return false;
}

void EndingScene::stepClose() {
    step = kWindowStep;  // never again: leaving is the home scene's swap
    eng::Director::getInstance().getEventDispatcher()->dispatchCustomEvent(event::CALL_STREET);
}

}  // namespace mirel::scene::home::sub
