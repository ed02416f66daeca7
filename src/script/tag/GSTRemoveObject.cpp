/*
 * Removes the object whose name the element gives, once the analyzer has resolved it; the step
 * ends at once, with or without an analyzer.
 */
#include "script/tag/GSTRemoveObject.h"

#include "script/GSAnalyzer.h"
#include "script/tag/TagAttributes.h"

namespace gs {

bool GSTRemoveObject::execute(GSAnalyzer* analyzer, const tinyxml2::XMLElement* element) {
    if (analyzer != nullptr)
        analyzer->removeObject(attr::name(analyzer, element, ATTRIBUTES.text("objectName")));
    return true;
}

bool GSTRemoveObject::isComplete() {
    return true;
}

}  // namespace gs
