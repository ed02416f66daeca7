/*
 * Forwards static Java calls to the one installed backend and narrows the answer for the caller.
 * The typed forms go through callStatic and then pick the expected alternative out of the variant.
 * They differ in what they report when the call is not found or the answer has another type.
 */
#include "engine/java/JavaBridge.h"

namespace eng {

namespace {
std::unique_ptr<JavaBackend>& slot() {
    // A function-local static is built on first use, so the slot is ready even during the start-up
    // of other static objects.
    static std::unique_ptr<JavaBackend> backend;
    return backend;
}
}  // namespace

void JavaBridge::setBackend(std::unique_ptr<JavaBackend> backend) {
    // The former backend is destroyed here, so pointers got earlier from backend() no longer hold;
    // a null argument leaves the bridge without one.
    slot() = std::move(backend);
}

JavaBackend* JavaBridge::backend() {
    return slot().get();
}

std::optional<JavaResult> JavaBridge::callStatic(const std::string& classPath, const std::string& method,
                                                 const std::string& signature,
                                                 const std::vector<JavaArg>& args) {
    if (!slot()) return std::nullopt;
    return slot()->callStatic(classPath, method, signature, args);
}

bool JavaBridge::callStaticVoid(const std::string& classPath, const std::string& method,
                                const std::string& signature, const std::vector<JavaArg>& args) {
    // Tells only whether the call was found; the type of the answer is not looked at.
    return callStatic(classPath, method, signature, args).has_value();
}

std::string JavaBridge::callStaticString(const std::string& classPath, const std::string& method,
                                         const std::string& signature, const std::vector<JavaArg>& args) {
    auto result = callStatic(classPath, method, signature, args);
    // A missing method, an answer of another type and a real empty string all look the same to the
    // caller.
    if (!result) return {};
    if (auto* text = std::get_if<std::string>(&*result)) return *text;
    return {};
}

std::optional<float> JavaBridge::callStaticFloat(const std::string& classPath, const std::string& method,
                                                 const std::string& signature,
                                                 const std::vector<JavaArg>& args) {
    auto result = callStatic(classPath, method, signature, args);
    if (!result) return std::nullopt;
    if (auto* number = std::get_if<float>(&*result)) return *number;
    return std::nullopt;
}

std::optional<std::vector<std::string>> JavaBridge::callStaticStringArray(const std::string& classPath,
                                                                          const std::string& method,
                                                                          const std::string& signature,
                                                                          const std::vector<JavaArg>& args) {
    auto result = callStatic(classPath, method, signature, args);
    if (!result) return std::nullopt;
    if (auto* list = std::get_if<std::vector<std::string>>(&*result)) return *list;
    // Unlike a missing method, an answer of another type gives an empty list here, not nullopt.
    return std::vector<std::string>{};
}

}  // namespace eng
