/*
 * The logging methods each build a JSON object and pass it to Deliver, which checks the player's
 * switch, stamps the time and appends one line. The file is opened anew for each event and no
 * handle or buffer is kept between calls, so a change of the switch takes effect with the next
 * event.
 */
#include "platform/Analytics.h"

#include "core/OPlayerPrefs.h"
#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/FileSystem.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <ctime>
#include <fstream>

namespace qt {

namespace {
const char* LevelTypeName(LogLevelType type) {
    switch (type) {
    case LogLevelType::Play: return "Play";
    case LogLevelType::Win: return "Win";
    case LogLevelType::Lose: return "Lose";
    case LogLevelType::Quit: return "Quit";
    }
    // Reached only by a value outside the enum, which is then reported as "Play".
    return "Play";
}

std::string UtcNow() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    // The text takes 20 characters and the terminator, so it fits the buffer of 32.
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

/// One line appended; a file that cannot be written costs the event, never the game.
void Deliver(nlohmann::json event) {
    if (!Analytics::IsEnabled()) return;
    event["time"] = UtcNow();
    std::ofstream file(Analytics::FilePath(), std::ios::app);
    // An indent of -1 keeps the object on one line, as the file's format needs. The replace
    // handler substitutes invalid UTF-8, where the default handler would throw.
    if (file) file << event.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    if (!file) Debug::LogWarning("Analytics: cannot append to " + Analytics::FilePath());
}
} // namespace

bool Analytics::IsEnabled() { return OPlayerPrefs::GetBool(EnabledKey, true); }

void Analytics::SetEnabled(bool enabled) { OPlayerPrefs::SetBool(EnabledKey, enabled); }

std::string Analytics::FilePath() { return FileSystem::Join(Application::persistentDataPath(), FileName); }

// nlohmann reads a list made up of pairs that start with a string as an object, not as an array.
void Analytics::LogScreen(const std::string& screenName) { Deliver({{"kind", "screen"}, {"screen", screenName}}); }

void Analytics::LogLevel(int level, LogLevelType type) {
    Deliver({{"kind", "level"}, {"category", Levels}, {"level", level}, {"type", LevelTypeName(type)}});
}

void Analytics::LogEvent(const std::string& category, const std::string& action, const std::string& label,
                         std::int64_t value) {
    Deliver({{"kind", "event"}, {"category", category}, {"action", action}, {"label", label}, {"value", value}});
}

} // namespace qt
