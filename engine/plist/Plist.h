#pragma once

#include "engine/base/Value.h"

#include <optional>
#include <string>

namespace eng {

// Reads XML property lists: dict -> Map, array -> Vector, string and date ->
// String, integer -> Int (Double beyond the int range), real -> Double,
// true/false -> Bool. Anything malformed answers none, with a log line.
class Plist {
public:
    [[nodiscard]] static std::optional<Value> parseFile(const std::string& name);
    [[nodiscard]] static std::optional<Value> parseString(const std::string& xml);
};

}  // namespace eng
