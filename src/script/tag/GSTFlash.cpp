#include "script/tag/GSTFlash.h"

#include "script/tag/TagAttributes.h"

#include "engine/action/ActionInterval.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"

#include <climits>

namespace gs {

GSTFlash::~GSTFlash() {
    // A run stopped mid-flash must not leave the colour over the screen.
    if (m_Layer && m_Layer->getParent() != nullptr) m_Layer->removeFromParentAndCleanup(true);
}

bool GSTFlash::execute(GSAnalyzer*, const tinyxml2::XMLElement* element) {
    eng::Scene* scene = eng::Director::getInstance().getRunningScene();
    m_Layer =
        eng::LayerColor::create(attr::read(element, ATTRIBUTES.color("color")).value_or(eng::Color4B::WHITE));
    if (scene == nullptr || !m_Layer) {
        m_Layer = nullptr;
        return true;
    }
    m_Layer->runAction(eng::FadeOut::create(attr::read(element, ATTRIBUTES.real("duration")).value_or(1.f)));
    scene->addChild(m_Layer.get(), INT_MAX);
    return isComplete();
}

bool GSTFlash::isComplete() {
    // A layer that left the screen with its scene has nothing more to fade.
    if (m_Layer && m_Layer->getParent() != nullptr && m_Layer->getOpacity() != 0) return false;
    if (m_Layer && m_Layer->getParent() != nullptr) m_Layer->removeFromParentAndCleanup(true);
    m_Layer = nullptr;
    return true;
}

}  // namespace gs
