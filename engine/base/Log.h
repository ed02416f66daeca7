#pragma once

#include <functional>
#include <string>

namespace eng {

enum class LogLevel { Debug, Info, Warning, Error };

// printf-style; writes to stderr (from the stderr level up) and to every sink.
void log(LogLevel level, const char* fmt, ...) __attribute__((format(printf, 2, 3)));
void logDebug(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
void logInfo(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
void logWarning(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
void logError(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

class Log {
public:
    using Sink = std::function<void(LogLevel, const std::string&)>;

    // Sinks are called on the logging thread, outside the sink lock.
    static int addSink(Sink sink);
    static void removeSink(int id);
    // Lowest level echoed on stderr (default Debug); sinks always see everything.
    static void setStderrLevel(LogLevel level);
    [[nodiscard]] static const char* levelName(LogLevel level);
};

}  // namespace eng
