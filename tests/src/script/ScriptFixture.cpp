/*
 * Prepares a scene test for scripts: it adds a scratch directory to the resource search path and
 * collects warnings and errors from the log. The analyzer fixture builds on that with an
 * interpreter of its own. Teardown undoes these steps in reverse, ending with the base scene.
 */
#include "ScriptFixture.h"

#include "script/GSAnalyzer.h"

#include "engine/base/Log.h"
#include "engine/fs/FileUtils.h"
#include "engine/scene/LayerColor.h"

#include <climits>
#include <fstream>

namespace test {

void ScriptFixture::SetUp() {
    SceneFixture::SetUp();
    m_scratch = m_dataDir / "scratch";
    std::filesystem::create_directories(m_scratch);
    eng::FileUtils::getInstance().addSearchPath(m_scratch.string(), true);
    // The sink captures this, so TearDown() has to remove it by the kept handle before the fixture
    // is gone.
    m_sink = eng::Log::addSink([this](eng::LogLevel level, const std::string& text) {
        if (level >= eng::LogLevel::Warning) m_logged.push_back(text);
    });
}

void ScriptFixture::TearDown() {
    eng::Log::removeSink(m_sink);
    SceneFixture::TearDown();
}

std::string ScriptFixture::writeFile(const std::string& name, const std::string& bytes) {
    const std::filesystem::path path = m_scratch / name;
    std::filesystem::create_directories(path.parent_path());
    // The temporary stream closes at the end of the statement, so the bytes are in the file before
    // the name is returned.
    std::ofstream(path, std::ios::binary) << bytes;
    return name;
}

std::string ScriptFixture::writeScript(const std::string& name, const std::string& body) {
    return writeFile(name, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Script>\n" + body + "\n</Script>\n");
}

bool ScriptFixture::logged(const std::string& text) const {
    for (const auto& line : m_logged) {
        if (line.find(text) != std::string::npos) return true;
    }
    return false;
}

void AnalyzerFixture::SetUp() {
    ScriptFixture::SetUp();
    m_analyzer = gs::GSAnalyzer::create();
    ASSERT_TRUE(m_analyzer);
}

void AnalyzerFixture::TearDown() {
    // The pointer is null if SetUp() failed its assertion.
    if (m_analyzer) m_analyzer->stop();
    m_analyzer = nullptr;
    ScriptFixture::TearDown();
}

eng::Node* AnalyzerFixture::object(const char* name) const {
    return m_analyzer->getObject(name);
}

int AnalyzerFixture::framesUntilPlaced(const char* name, int limit) {
    int count = 0;
    while (object(name) == nullptr && count < limit) {
        frame();
        ++count;
    }
    // A result equal to the limit can mean that the object never came.
    return count;
}

int AnalyzerFixture::flashLayers() const {
    int count = 0;
    for (eng::Node* child : scene()->getChildren()) {
        if (child->getLocalZOrder() == INT_MAX && dynamic_cast<eng::LayerColor*>(child) != nullptr) ++count;
    }
    return count;
}

}  // namespace test
