/*
 * Stages the ending by steering the inherited street scene through its step value. init() sets up
 * the heroine and starts the prime minister walking; his arrival, or his absence, calls
 * moveComplete(), which asks for the script. Once the script is playing, entryOldboy() clears both
 * figures away, and stepClose() finally removes the mask and calls the street back.
 */
#include "script/EndingScene.h"

#include "app/App.h"
#include "home/HomeEvents.h"
#include "street/Mirel.h"
#include "street/ZPrimeMinister.h"

#include "engine/event/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace mirel::scene::home::sub {

bool EndingScene::init() {
    if (!HomeSubScene::init() || !app::App::m_Instance) return false;
    eng::Node* actors = createLayers();
    if (!actors) return false;
    m_GirlState = *app::App::m_Instance->m_Svd.getGirlState();
    m_GirlState.look = ENDING_LOOK;
    createGirl(&m_GirlState, actors);
    if (girl) girl->stopMove();
    createOldboys(nullptr, actors);
    // Set before the check below: moveComplete() moves the step on to PLAY_SCRIPT, and a later
    // IDLE would undo that.
    step = LevelupStep::IDLE;
    draggedOldboy = nullptr;
    dragTouch = nullptr;
    // Without him to wait for, the ending plays at once.
    if (m_PrimeMinister == nullptr) moveComplete();
    return true;
}

// Without a layer nobody is created, and init() then starts the ending at once. Positions are
// converted from screen to layer space; y grows upwards, so the top edge is the origin plus the
// height.
void EndingScene::createOldboys(ZOldboyState*, eng::Node* layer) {
    if (layer == nullptr) return;
    const eng::Director& director = eng::Director::getInstance();
    const eng::Vec2 origin = director.getVisibleOrigin();
    const eng::Size visible = director.getVisibleSize();
    const eng::Vec2 topLeft = layer->convertToNodeSpace({origin.x, origin.y + visible.height});
    const eng::Vec2 centre =
        layer->convertToNodeSpace({origin.x + visible.width / 2, origin.y + visible.height / 2});
    m_PrimeMinister = ZPrimeMinister::create();
    if (m_PrimeMinister != nullptr) {
        m_PrimeMinister->setPosition(topLeft);
        m_PrimeMinister->walk(centre, [this] { moveComplete(); });
        layer->addChild(m_PrimeMinister);
    }
    m_Mask = MaskLayer::create();
    eng::Scene* scene = director.getRunningScene();
    // The mask hangs on the running scene, not on this layer, so it does not go away with the
    // layer and has to be removed separately.
    if (m_Mask && scene != nullptr) scene->addChild(m_Mask.get());
}

void EndingScene::moveComplete() {
    newLevel = ENDING_LEVEL;
    step = LevelupStep::PLAY_SCRIPT;
}

bool EndingScene::onTouchBegan(eng::Touch*, eng::Event*) {
    return false;
}

// Returns false in every case, so no arrival is reported; hiding the figures again on later calls
// changes nothing.
bool EndingScene::entryOldboy(float) {
    if (step == LevelupStep::SCRIPT_PLAYING) {
        if (girl) girl->setVisible(false);
        if (m_PrimeMinister) m_PrimeMinister->setVisible(false);
    }
    return false;
}

void EndingScene::stepClose() {
    if (m_Mask && m_Mask->getParent() != nullptr) m_Mask->removeFromParent();
    step = LevelupStep::HELD;  // never again: leaving is the home scene's switch
    eng::Director::getInstance().getEventDispatcher()->dispatchCustomEvent(event::CALL_STREET);
}

void EndingScene::dispose() {
    // The parent check lets this follow stepClose(), which may have taken the mask down already.
    if (m_Mask && m_Mask->getParent() != nullptr) m_Mask->removeFromParent();
    StreetScene::dispose();
}

void EndingScene::registerTag() {
    registerScreen<EndingScene>(SceneTag::Ending);
}

}  // namespace mirel::scene::home::sub
