/*
 * Looks up declared attributes on a script element and converts their text to the type carried by
 * the Ref. A missing element or attribute gives null or an empty optional, which lets callers tell
 * "not given" from 0 and choose their own default.
 */
#include "script/tag/TagAttributes.h"

#include "script/GSAnalyzer.h"
#include "script/GSTInterface.h"

#include <tinyxml2.h>

#include <cstring>

namespace gs::attr {

namespace {

template <typename Value>
const char* given(const tinyxml2::XMLElement* element, Ref<Value> attribute) {
    return element != nullptr ? element->Attribute(attribute.name()) : nullptr;
}

}  // namespace

const char* read(const tinyxml2::XMLElement* element, Ref<const char*> attribute) {
    return given(element, attribute);
}

// Without an analyzer the raw text is returned; with one, even a null value goes through
// getVariable.
const char* name(GSAnalyzer* analyzer, const tinyxml2::XMLElement* element, Ref<const char*> attribute) {
    const char* value = read(element, attribute);
    return analyzer != nullptr ? analyzer->getVariable(value) : value;
}

std::optional<int> read(const tinyxml2::XMLElement* element, Ref<int> attribute) {
    const char* value = given(element, attribute);
    if (value == nullptr) return std::nullopt;
    return GSTInterface::strToInt(value);
}

std::optional<float> read(const tinyxml2::XMLElement* element, Ref<float> attribute) {
    const char* value = given(element, attribute);
    if (value == nullptr) return std::nullopt;
    return GSTInterface::strToFloat(value);
}

// The two words are tried before the number: "2" is true and "0" is false, as is text with no
// leading number, such as "yes", which reads as 0.
std::optional<bool> read(const tinyxml2::XMLElement* element, Ref<bool> attribute) {
    const char* value = given(element, attribute);
    if (value == nullptr) return std::nullopt;
    if (std::strcmp(value, "true") == 0) return true;
    if (std::strcmp(value, "false") == 0) return false;
    return GSTInterface::strToInt(value) != 0;
}

// For example, -2130706433 is 0x80FFFFFF, white with alpha 128.
std::optional<eng::Color4B> read(const tinyxml2::XMLElement* element, Ref<eng::Color4B> attribute) {
    const char* value = given(element, attribute);
    if (value == nullptr) return std::nullopt;
    return GSTInterface::intToColor4B(GSTInterface::strToInt(value));
}

}  // namespace gs::attr
