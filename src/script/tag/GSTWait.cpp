/*
 * Counts the given seconds, 1 by default, down by one frame's time per isComplete call, so it must
 * be polled once a frame.
 */
#include "script/tag/GSTWait.h"

#include "script/tag/TagAttributes.h"

#include "engine/scene/Director.h"

namespace gs {

bool GSTWait::execute(GSAnalyzer*, const tinyxml2::XMLElement* element) {
    m_Remaining = attr::read(element, ATTRIBUTES.real("duration")).value_or(1.f);
    return false;
}

bool GSTWait::isComplete() {
    m_Remaining -= eng::Director::getInstance().getDeltaTime();
    return m_Remaining <= 0.f;
}

}  // namespace gs
