#pragma once

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace host {

using JsonWriter = rapidjson::Writer<rapidjson::StringBuffer>;

// What a headless run leaves behind as JSON. Collects every warning and error
// logged while it exists; other parts of the host add their own fields.
class RunReport {
public:
    RunReport();
    ~RunReport();
    RunReport(const RunReport&) = delete;
    RunReport& operator=(const RunReport&) = delete;

    void setFrames(int64_t frames) { m_frames = frames; }
    void setSeconds(double seconds) { m_seconds = seconds; }
    // `write` emits the field's value (one JSON value) when the report is written.
    void addField(std::string key, std::function<void(JsonWriter&)> write);

    [[nodiscard]] std::vector<std::string> errors() const;
    [[nodiscard]] std::vector<std::string> warnings() const;
    [[nodiscard]] std::string toJson() const;
    // Atomic: a reader never sees half a report.
    bool writeTo(const std::string& path) const;

private:
    mutable std::mutex m_mutex;
    int m_sinkId = 0;
    int64_t m_frames = 0;
    double m_seconds = 0.0;
    std::vector<std::string> m_errors;
    std::vector<std::string> m_warnings;
    std::vector<std::pair<std::string, std::function<void(JsonWriter&)>>> m_fields;
};

}  // namespace host
