/*
 * Both levels share one function that stamps the line with UTC time and writes it to standard
 * error under a lock.
 */
#include "server/ServerLog.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <mutex>

namespace qt::server {
namespace {

void Write(const char* level, std::string_view line) {
    static std::mutex mutex;
    std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", &utc);
    std::lock_guard lock(mutex);
    // A string_view need not end in a null byte, so its size is passed as the precision.
    std::fprintf(stderr, "%s %s %.*s\n", stamp, level, static_cast<int>(line.size()), line.data());
}

} // namespace

void ServerLog::Info(std::string_view line) { Write("[ INFO]", line); }

void ServerLog::Error(std::string_view line) { Write("[ERROR]", line); }

} // namespace qt::server
