/*
 * Collects warnings and errors through a log sink and turns them, with the run's totals and added
 * fields, into one JSON object. The sink holds `this`, which is why the report can't be copied and
 * must remove the sink before it goes.
 */
#include "RunReport.h"

#include "engine/base/Log.h"
#include "engine/fs/FileUtils.h"

namespace host {

RunReport::RunReport() {
    // Worker threads log too, hence the lock.
    m_sinkId = eng::Log::addSink([this](eng::LogLevel level, const std::string& message) {
        std::lock_guard lock(m_mutex);
        if (level == eng::LogLevel::Error) m_errors.push_back(message);
        if (level == eng::LogLevel::Warning) m_warnings.push_back(message);
    });
}

RunReport::~RunReport() {
    eng::Log::removeSink(m_sinkId);
}

// Returns a copy made under the lock, as the list may still grow.
std::vector<std::string> RunReport::errors() const {
    std::lock_guard lock(m_mutex);
    return m_errors;
}

std::vector<std::string> RunReport::warnings() const {
    std::lock_guard lock(m_mutex);
    return m_warnings;
}

void RunReport::addField(std::string key, std::function<void(JsonWriter&)> write) {
    m_fields.emplace_back(std::move(key), std::move(write));
}

std::string RunReport::toJson() const {
    // Held while the added fields write themselves, so a field's `write` must not log or call
    // errors() or warnings(), which take the same mutex.
    std::lock_guard lock(m_mutex);
    rapidjson::StringBuffer buffer;
    JsonWriter w(buffer);
    w.StartObject();
    w.Key("frames");
    w.Int64(m_frames);
    w.Key("seconds");
    w.Double(m_seconds);
    auto list = [&w](const char* key, const std::vector<std::string>& items) {
        w.Key(key);
        w.StartArray();
        // The explicit size keeps text after an embedded zero byte.
        for (const std::string& s : items) w.String(s.c_str(), static_cast<rapidjson::SizeType>(s.size()));
        w.EndArray();
    };
    list("errors", m_errors);
    list("warnings", m_warnings);
    for (const auto& [key, write] : m_fields) {
        w.Key(key.c_str(), static_cast<rapidjson::SizeType>(key.size()));
        write(w);
    }
    w.EndObject();
    return std::string(buffer.GetString(), buffer.GetSize()) + "\n";
}

bool RunReport::writeTo(const std::string& path) const {
    return eng::FileUtils::getInstance().writeStringToFile(toJson(), path);
}

}  // namespace host
