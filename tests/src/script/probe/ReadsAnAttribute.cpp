// Compiled by the tests with PROBE_READ and PROBE_NAME set: reading an attribute its tag
// declares builds; reading a name it does not declare, or reading it as another kind, does not.
#include "script/tag/GSTWait.h"

bool probe(const tinyxml2::XMLElement* element) {
    return gs::attr::read(element, gs::GSTWait::ATTRIBUTES.PROBE_READ(PROBE_NAME)).has_value();
}
