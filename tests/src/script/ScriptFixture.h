#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Scene.h"

namespace test {

// A running scene, a scratch directory first on the resource search path for script fixtures,
// and the warnings and errors logged meanwhile.
class ScriptFixture : public GameFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes `body` inside a root element to <scratch>/<name> and answers <name>.
    std::string writeScript(const std::string& name, const std::string& body);
    std::string writeFile(const std::string& name, const std::string& bytes);
    [[nodiscard]] bool logged(const std::string& text) const;
    // A tap (began and ended) at the centre of the screen, delivered with the next frame.
    void tap();

    std::filesystem::path m_scratch;
    eng::RefPtr<eng::Scene> m_scene;
    std::vector<std::string> m_logged;

private:
    int m_sink = 0;
};

}  // namespace test
