/*
 * Keeps a list of the Java calls the game makes and gives each an answer without any Java.
 * callStatic() first records the call, then looks for a prepared answer, then falls back on the
 * signature. The recorded calls can later be turned into text for comparison.
 */
#include "RecordingJavaBackend.h"

#include <cstdio>
#include <memory>

namespace test {

// For example, show with 3, a string a and a null string gives show(3, "a", null). The quotes tell
// the text "null" from a null string. A float 1.0 prints as 1, the same as an int.
std::string RecordingJavaBackend::Call::str() const {
    std::string out = method + "(";
    for (size_t i = 0; i < args.size(); ++i) {
        if (i) out += ", ";
        if (const int* n = std::get_if<int>(&args[i])) {
            out += std::to_string(*n);
        } else if (const float* f = std::get_if<float>(&args[i])) {
            char number[32];
            std::snprintf(number, sizeof number, "%g", static_cast<double>(*f));
            out += number;
        } else if (const bool* b = std::get_if<bool>(&args[i])) {
            out += *b ? "true" : "false";
        } else {
            const auto& s = std::get<std::optional<std::string>>(args[i]);
            out += s ? "\"" + *s + "\"" : "null";
        }
    }
    return out + ")";
}

std::optional<eng::JavaResult> RecordingJavaBackend::callStatic(const std::string& classPath,
                                                                const std::string& method,
                                                                const std::string& signature,
                                                                const std::vector<eng::JavaArg>& args) {
    calls.push_back(Call{classPath, method, signature, args});
    // Answers are found by method name alone, so one entry serves every class and signature with
    // that method.
    auto it = m_answers.find(method);
    if (it != m_answers.end()) return it->second;
    if (m_allVoid && signature.size() >= 2 && signature.compare(signature.size() - 2, 2, ")V") == 0) {
        return std::optional<eng::JavaResult>(std::in_place);
    }
    return std::nullopt;
}

std::vector<std::string> RecordingJavaBackend::callStrings() const {
    std::vector<std::string> out;
    for (const auto& call : calls) out.push_back(call.str());
    return out;
}

RecordingJavaBackend& installRecordingJavaBackend() {
    auto backend = std::make_unique<RecordingJavaBackend>();
    RecordingJavaBackend& ref = *backend;
    eng::JavaBridge::setBackend(std::move(backend));
    return ref;
}

}  // namespace test
