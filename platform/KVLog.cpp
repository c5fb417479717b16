/*
 * Stamps and filters the bridge's lines, then sends them to the engine's log by severity, while
 * the kit's lines skip both steps.
 */
#include "platform/KVLog.h"

#include "engine/Debug.h"
#include "korvat/korvat.h"

#include <ctime>
#include <string>

namespace qt {

std::atomic<KVLog::Level> KVLog::_level{KVLog::Level::Debug};

void KVLog::initialize() {
    KVLog_RegisterFunc(&KVLog::kvLog);
    int level = KVLog_level();
    // A level outside 0 to 5 is ignored and the current one stays.
    if (level >= static_cast<int>(Level::Verbose) && level <= static_cast<int>(Level::Fatal))
        _level = static_cast<Level>(level);
}

void KVLog::log(Level level, std::string_view message) {
    if (level < _level.load()) return;
    std::time_t now = std::time(nullptr);
    std::tm local{};
    // localtime_r fills the caller's own struct, so threads logging together share no buffer.
    localtime_r(&now, &local);
    // The stamp takes 19 characters and a terminator.
    char stamp[24];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%S", &local);
    std::string line = std::string(stamp) + " " + levelPrefix[static_cast<int>(level)] + " " + std::string(message);
    if (level >= Level::Error) Debug::LogError(line);
    else if (level == Level::Warn) Debug::LogWarning(line);
    else Debug::Log(line);
}

void KVLog::debug(std::string_view message) { log(Level::Debug, message); }

void KVLog::kvLog(const char* message) { Debug::Log(message ? message : ""); }

} // namespace qt
