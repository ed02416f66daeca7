#pragma once

#include "SceneFixture.h"

#include "engine/base/RefPtr.h"

#include <filesystem>
#include <string>
#include <vector>

namespace gs {
class GSAnalyzer;
}  // namespace gs

namespace test {

// The scene fixture with a scratch directory first on the resource search path, for script
// fixtures, and the warnings and errors logged meanwhile.
class ScriptFixture : public SceneFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes `body` inside a root element to <scratch>/<name> and answers <name>.
    std::string writeScript(const std::string& name, const std::string& body);
    std::string writeFile(const std::string& name, const std::string& bytes);
    [[nodiscard]] bool logged(const std::string& text) const;
    // A tap in the middle of the screen.
    void tap() { SceneFixture::tap(eng::Vec2(621, 1104)); }

    std::filesystem::path m_scratch;
    std::vector<std::string> m_logged;

private:
    int m_sink = 0;
};

// An interpreter of the test's own (no talk window) on the running scene, stopped after each test.
class AnalyzerFixture : public ScriptFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    [[nodiscard]] eng::Node* object(const char* name) const;
    // Runs frames until the object is placed, `limit` at most; answers how many ran.
    int framesUntilPlaced(const char* name, int limit = 100);
    // Full-screen colour layers over everything, as flashes put them.
    [[nodiscard]] int flashLayers() const;

    eng::RefPtr<gs::GSAnalyzer> m_analyzer;
};

}  // namespace test
