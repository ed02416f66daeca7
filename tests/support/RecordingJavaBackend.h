#pragma once

#include "engine/java/JavaBridge.h"

#include <map>
#include <string>
#include <vector>

namespace test {

// Stands in for the Java side: records every static call and answers from a table;
// anything not in the table is "not found", as a missing class would be.
class RecordingJavaBackend : public eng::JavaBackend {
public:
    struct Call {
        std::string classPath, method, signature;
        std::vector<eng::JavaArg> args;
        // "method(arg, …)" with strings quoted, for readable comparisons.
        [[nodiscard]] std::string str() const;
    };

    std::optional<eng::JavaResult> callStatic(const std::string& classPath, const std::string& method,
                                              const std::string& signature,
                                              const std::vector<eng::JavaArg>& args) override;

    // Methods that exist (void unless given an answer).
    void provide(const std::string& method, eng::JavaResult answer = {}) {
        m_answers[method] = std::move(answer);
    }
    void provideAllVoid(bool all) { m_allVoid = all; }

    std::vector<Call> calls;

    // Calls rendered with str(), for EXPECT_THAT(..., ElementsAre(...)).
    [[nodiscard]] std::vector<std::string> callStrings() const;

private:
    std::map<std::string, eng::JavaResult> m_answers;
    bool m_allVoid = true;
};

// Installs a fresh recording backend as the bridge's and returns it.
RecordingJavaBackend& installRecordingJavaBackend();

}  // namespace test
