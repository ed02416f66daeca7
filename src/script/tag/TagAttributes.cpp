/*
 * Reads script attributes as text, numbers, booleans and colours, with text as the common first
 * step. The optional readers return no value for a missing attribute, so a tag can supply its own
 * default or tell an omitted attribute from a zero.
 */
#include "script/tag/TagAttributes.h"

#include <cstring>

#include "script/GSAnalyzer.h"
#include "script/GSTInterface.h"

#include <tinyxml2.h>

namespace gs::attr {

const char* text(const tinyxml2::XMLElement* element, const char* name) {
    return element != nullptr ? element->Attribute(name) : nullptr;
}

// Without an analyzer the raw attribute text is returned.
const char* name(GSAnalyzer* analyzer, const tinyxml2::XMLElement* element, const char* attribute) {
    const char* value = text(element, attribute);
    return analyzer != nullptr ? analyzer->getVariable(value) : value;
}

std::optional<int> integer(const tinyxml2::XMLElement* element, const char* name) {
    const char* value = text(element, name);
    if (value == nullptr) return std::nullopt;
    return GSTInterface::strToInt(value);
}

std::optional<float> real(const tinyxml2::XMLElement* element, const char* name) {
    const char* value = text(element, name);
    if (value == nullptr) return std::nullopt;
    return GSTInterface::strToFloat(value);
}

bool toBool(const char* value) {
    if (value == nullptr) return false;
    if (std::strcmp(value, "true") == 0) return true;
    if (std::strcmp(value, "false") == 0) return false;
    // Other text is read as a number, so "2" is true, while "TRUE", which has no leading digits,
    // is false.
    return GSTInterface::strToInt(value) != 0;
}

std::optional<bool> boolean(const tinyxml2::XMLElement* element, const char* name) {
    const char* value = text(element, name);
    if (value == nullptr) return std::nullopt;
    return toBool(value);
}

// The integer is signed, so -1, which is 0xFFFFFFFF, means opaque white.
std::optional<eng::Color4B> color(const tinyxml2::XMLElement* element, const char* name) {
    const auto value = integer(element, name);
    if (!value) return std::nullopt;
    return GSTInterface::intToColor4B(*value);
}

}  // namespace gs::attr
