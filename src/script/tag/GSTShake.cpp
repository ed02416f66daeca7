/*
 * Runs a delay followed by a shake on the named object, or on the analyzer's contents when no name
 * results. The sequence is kept in m_Action, which isComplete asks whether it is over.
 */
#include "script/tag/GSTShake.h"

#include "script/GSAnalyzer.h"
#include "script/GSParser.h"
#include "script/tag/TagAttributes.h"
#include "street/Shake.h"

#include "engine/action/ActionInterval.h"

namespace gs {

bool GSTShake::execute(GSAnalyzer* analyzer, const tinyxml2::XMLElement* element) {
    if (analyzer == nullptr) return true;
    const char* targetName = attr::name(analyzer, element, ATTRIBUTES.text("targetName"));
    eng::Node* target = targetName != nullptr ? analyzer->getObject(targetName) : analyzer->getContents();
    // A name that finds no object ends the step without a shake, rather than shaking the whole
    // stage.
    if (target == nullptr) return true;
    Shake* shake = Shake::create(attr::read(element, ATTRIBUTES.real("duration")).value_or(1.f),
                                 attr::read(element, ATTRIBUTES.real("amplitudeX")).value_or(1.f),
                                 attr::read(element, ATTRIBUTES.real("amplitudeY")).value_or(1.f));
    if (shake == nullptr) return true;
    // The delay counts toward the wait: delay 0.5 and duration 2 keep the action undone for 2.5
    // seconds.
    m_Action = eng::Sequence::create(
        eng::DelayTime::create(attr::read(element, ATTRIBUTES.real("delay")).value_or(0.f)), shake);
    if (!m_Action) return true;
    target->runAction(m_Action.get());
    return !attr::read(element, ATTRIBUTES.boolean("isWait")).value_or(false);
}

bool GSTShake::isComplete() {
    return !m_Action || m_Action->isDone();
}

}  // namespace gs
