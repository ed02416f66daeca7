/*
 * Looks up the named object and applies the visibility its subclass passed to the constructor; it
 * finishes at once, so the script does not wait.
 */
#include "script/tag/GSTObjectVisibility.h"

#include "script/GSAnalyzer.h"
#include "script/tag/TagAttributes.h"

#include "engine/scene/Node.h"

namespace gs {

bool GSTObjectVisibility::execute(GSAnalyzer* analyzer, const tinyxml2::XMLElement* element) {
    if (analyzer == nullptr) return true;
    if (eng::Node* object =
            analyzer->getObject(attr::name(analyzer, element, ATTRIBUTES.text("objectName")))) {
        object->setVisible(m_Visible);
    }
    return true;
}

}  // namespace gs
