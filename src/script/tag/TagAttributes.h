#pragma once

#include <optional>

#include "engine/base/Types.h"

namespace tinyxml2 {
class XMLElement;
}  // namespace tinyxml2

namespace gs {

class GSAnalyzer;

// How the tags read their attributes: numbers from the start of the value (0 when none), booleans
// as "true", "false" or an integer, colours as signed 0xAARRGGBB integers.
namespace attr {

[[nodiscard]] const char* text(const tinyxml2::XMLElement* element, const char* name);
// The value passed through the interpreter's variables.
[[nodiscard]] const char* name(GSAnalyzer* analyzer, const tinyxml2::XMLElement* element,
                               const char* attribute);
[[nodiscard]] std::optional<int> integer(const tinyxml2::XMLElement* element, const char* name);
[[nodiscard]] std::optional<float> real(const tinyxml2::XMLElement* element, const char* name);
[[nodiscard]] std::optional<bool> boolean(const tinyxml2::XMLElement* element, const char* name);
[[nodiscard]] std::optional<eng::Color4B> color(const tinyxml2::XMLElement* element, const char* name);

// The reading rule of a boolean value, for the script checker too.
[[nodiscard]] bool toBool(const char* value);

}  // namespace attr
}  // namespace gs
