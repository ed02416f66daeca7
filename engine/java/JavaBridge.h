#pragma once

#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace eng {

// One argument of a static Java call: an int, a String (nullopt is a null String), a float or
// a boolean.
using JavaArg = std::variant<int, std::optional<std::string>, float, bool>;

// What a static Java method answered: nothing (void), a String, a String[] or a float.
using JavaResult = std::variant<std::monostate, std::string, std::vector<std::string>, float>;

// The platform side that answers static Java calls: real JNI on a device and in the
// JVM test, a desktop table on Linux.
class JavaBackend {
public:
    virtual ~JavaBackend() = default;
    // nullopt when the class or the method with that signature does not exist.
    virtual std::optional<JavaResult> callStatic(const std::string& classPath, const std::string& method,
                                                 const std::string& signature,
                                                 const std::vector<JavaArg>& args) = 0;
};

// The game's single door to the Java side. Without a backend every call is "not found".
class JavaBridge {
public:
    static void setBackend(std::unique_ptr<JavaBackend> backend);
    [[nodiscard]] static JavaBackend* backend();

    static std::optional<JavaResult> callStatic(const std::string& classPath, const std::string& method,
                                                const std::string& signature,
                                                const std::vector<JavaArg>& args = {});
    // Convenience forms: false / empty when the method is missing or answers another type.
    static bool callStaticVoid(const std::string& classPath, const std::string& method,
                               const std::string& signature, const std::vector<JavaArg>& args = {});
    static std::string callStaticString(const std::string& classPath, const std::string& method,
                                        const std::string& signature, const std::vector<JavaArg>& args = {});
    // nullopt when the method is missing or answers another type.
    static std::optional<float> callStaticFloat(const std::string& classPath, const std::string& method,
                                                const std::string& signature,
                                                const std::vector<JavaArg>& args = {});
    static std::optional<std::vector<std::string>> callStaticStringArray(
        const std::string& classPath, const std::string& method, const std::string& signature,
        const std::vector<JavaArg>& args = {});
};

}  // namespace eng
