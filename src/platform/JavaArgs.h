#pragma once

#include "engine/java/JavaBridge.h"

#include <optional>
#include <string>

namespace platform {

// A C string as a Java String argument: null stays null.
inline eng::JavaArg javaString(const char* text) {
    return text ? eng::JavaArg(std::optional<std::string>(text)) : eng::JavaArg(std::optional<std::string>());
}

// A C string where the Java side wants an empty String instead of null.
inline eng::JavaArg javaStringOrEmpty(const char* text) {
    return eng::JavaArg(std::optional<std::string>(text ? text : ""));
}

}  // namespace platform
