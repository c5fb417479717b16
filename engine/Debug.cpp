#include "engine/Debug.h"

#include <cstdio>

namespace qt {

namespace {
Debug::Sink& CurrentSink() {
    static Debug::Sink sink;
    return sink;
}
LogLevel& MinimumLevel() {
    static LogLevel level = LogLevel::Info;
    return level;
}
} // namespace

void Debug::Log(std::string_view message) { Write(LogLevel::Info, message); }
void Debug::LogWarning(std::string_view message) { Write(LogLevel::Warning, message); }
void Debug::LogError(std::string_view message) { Write(LogLevel::Error, message); }

void Debug::Write(LogLevel level, std::string_view message) {
    if (level < MinimumLevel()) return;
    if (const auto& sink = CurrentSink()) {
        sink(level, message);
        return;
    }
    static constexpr const char* prefixes[] = {"[info] ", "[warning] ", "[error] "};
    std::fprintf(stderr, "%s%.*s\n", prefixes[static_cast<int>(level)], static_cast<int>(message.size()),
                 message.data());
}

Debug::Sink Debug::SetSink(Sink sink) {
    Sink previous = std::move(CurrentSink());
    CurrentSink() = std::move(sink);
    return previous;
}

void Debug::SetMinimumLevel(LogLevel level) { MinimumLevel() = level; }

} // namespace qt
