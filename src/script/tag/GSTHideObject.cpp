/*
 * Makes a named script object invisible and is over at once.
 */
#include "script/tag/GSTHideObject.h"

#include "script/GSAnalyzer.h"
#include "script/tag/TagAttributes.h"

#include "engine/scene/Node.h"

namespace gs {

bool GSTHideObject::execute(GSAnalyzer* analyzer, const tinyxml2::XMLElement* element) {
    if (analyzer == nullptr) return true;
    // When no object is found the step does nothing, and the script goes on.
    if (eng::Node* object = analyzer->getObject(attr::name(analyzer, element, "objectName"))) {
        object->setVisible(false);
    }
    return true;
}

bool GSTHideObject::isComplete() {
    return true;
}

}  // namespace gs
