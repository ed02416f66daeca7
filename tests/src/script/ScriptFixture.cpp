/*
 * Sets up a per-test script directory and a log capture on top of the scene fixture, so that tests
 * can write a script, play it by its relative name and search the warnings it caused.
 */
#include "ScriptFixture.h"

#include <fstream>

#include "engine/base/Log.h"
#include "engine/fs/FileUtils.h"

namespace test {

void ScriptFixture::SetUp() {
    SceneFixture::SetUp();
    m_scratch = m_dataDir / "scratch";
    std::filesystem::create_directories(m_scratch);
    eng::FileUtils::getInstance().addSearchPath(m_scratch.string(), true);
    m_sink = eng::Log::addSink([this](eng::LogLevel level, const std::string& text) {
        if (level >= eng::LogLevel::Warning) m_logged.push_back(text);
    });
}

void ScriptFixture::TearDown() {
    // The sink captures this, so it must go before the fixture is destroyed.
    eng::Log::removeSink(m_sink);
    SceneFixture::TearDown();
}

std::string ScriptFixture::writeFile(const std::string& name, const std::string& bytes) {
    const std::filesystem::path path = m_scratch / name;
    std::filesystem::create_directories(path.parent_path());
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // name is returned.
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

}  // namespace test
