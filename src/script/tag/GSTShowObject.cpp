/*
 * Looks up the object named by "objectName" after variable lookup and makes it visible; the tag
 * finishes at once, also when nothing is found.
 */
#include "script/tag/GSTShowObject.h"

#include "script/GSAnalyzer.h"
#include "script/tag/TagAttributes.h"

#include "engine/scene/Node.h"

namespace gs {

bool GSTShowObject::execute(GSAnalyzer* analyzer, const tinyxml2::XMLElement* element) {
    if (analyzer == nullptr) return true;
    if (eng::Node* object = analyzer->getObject(attr::name(analyzer, element, "objectName"))) {
        object->setVisible(true);
    }
    return true;
}

bool GSTShowObject::isComplete() {
    return true;
}

}  // namespace gs
