#include "ScriptFixture.h"

#include <fstream>

#include "engine/base/Log.h"
#include "engine/fs/FileUtils.h"
#include "engine/scene/Director.h"

namespace test {

void ScriptFixture::SetUp() {
    GameFixture::SetUp();
    m_scratch = m_dataDir / "scratch";
    std::filesystem::create_directories(m_scratch);
    eng::FileUtils::getInstance().addSearchPath(m_scratch.string(), true);
    m_sink = eng::Log::addSink([this](eng::LogLevel level, const std::string& text) {
        if (level >= eng::LogLevel::Warning) m_logged.push_back(text);
    });
    m_scene = eng::Scene::create();
    eng::Director::getInstance().runWithScene(m_scene.get());
}

void ScriptFixture::TearDown() {
    eng::Log::removeSink(m_sink);
    m_scene = nullptr;
    GameFixture::TearDown();
}

std::string ScriptFixture::writeFile(const std::string& name, const std::string& bytes) {
    const std::filesystem::path path = m_scratch / name;
    std::filesystem::create_directories(path.parent_path());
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

void ScriptFixture::tap() {
    auto& director = eng::Director::getInstance();
    const eng::Vec2 centre(m_screenWidth / 2, m_screenHeight / 2);
    director.queueTouches(eng::EventTouch::EventCode::BEGAN, {{0, centre}});
    director.queueTouches(eng::EventTouch::EventCode::ENDED, {{0, centre}});
}

}  // namespace test
