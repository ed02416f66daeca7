/*
 * Formats a printf-style message once and delivers it to stderr and the registered sinks. The
 * public logging functions gather their arguments into a va_list and pass it to emit, which does
 * all the work. Sinks, ids and the stderr level share one mutex-guarded LogState, so threads may
 * log while another changes the setup.
 */
#include "engine/base/Log.h"

#include <cstdarg>
#include <cstdio>
#include <map>
#include <mutex>
#include <vector>

namespace eng {

namespace {

struct LogState {
    std::mutex mutex;
    std::map<int, Log::Sink> sinks;
    int nextId = 1;
    LogLevel stderrLevel = LogLevel::Debug;
};

LogState& state() {
    // Never deleted, so code that logs during static destruction still finds it.
    static auto* s = new LogState();
    return *s;
}

void emit(LogLevel level, const char* fmt, va_list args) {
    va_list copy;
    // The measuring pass uses up a va_list, so it gets a copy and the original is left for the
    // real formatting.
    va_copy(copy, args);
    const int length = std::vsnprintf(nullptr, 0, fmt, copy);
    va_end(copy);
    std::string message;
    // A formatting error gives a negative length; the message then stays empty but is still
    // delivered.
    if (length > 0) {
        // One extra character holds the terminator and is cut off afterwards: "abc" needs 4, then
        // shrinks to 3.
        message.resize(static_cast<size_t>(length) + 1);
        std::vsnprintf(message.data(), message.size(), fmt, args);
        message.resize(static_cast<size_t>(length));
    }

    std::vector<Log::Sink> sinks;
    bool toStderr = false;
    {
        LogState& s = state();
        std::lock_guard lock(s.mutex);
        toStderr = level >= s.stderrLevel;
        sinks.reserve(s.sinks.size());
        // Copied so the calls happen after unlocking: a sink may log or remove itself without
        // deadlock. A sink removed meanwhile can still get this message.
        for (const auto& [id, sink] : s.sinks) sinks.push_back(sink);
    }
    if (toStderr) std::fprintf(stderr, "[%s] %s\n", Log::levelName(level), message.c_str());
    for (const auto& sink : sinks) sink(level, message);
}

}  // namespace

void log(LogLevel level, const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    emit(level, fmt, args);
    va_end(args);
}

#define ENG_LOG_SHORTHAND(name, level) \
    void name(const char* fmt, ...) {  \
        va_list args;                  \
        va_start(args, fmt);           \
        emit(level, fmt, args);        \
        va_end(args);                  \
    }

ENG_LOG_SHORTHAND(logDebug, LogLevel::Debug)
ENG_LOG_SHORTHAND(logInfo, LogLevel::Info)
ENG_LOG_SHORTHAND(logWarning, LogLevel::Warning)
ENG_LOG_SHORTHAND(logError, LogLevel::Error)

#undef ENG_LOG_SHORTHAND

int Log::addSink(Sink sink) {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    const int id = s.nextId++;
    s.sinks.emplace(id, std::move(sink));
    return id;
}

void Log::removeSink(int id) {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    s.sinks.erase(id);
}

void Log::setStderrLevel(LogLevel level) {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    s.stderrLevel = level;
}

const char* Log::levelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug:
            return "debug";
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "?";
}

}  // namespace eng
