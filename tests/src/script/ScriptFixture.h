#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "SceneFixture.h"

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

}  // namespace test
