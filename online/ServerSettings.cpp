/*
 * Builds the settings in layers: built-in defaults, then the JSON file, then environment
 * variables. Each layer overwrites a field only with a non-empty value, so a blank entry leaves
 * the earlier layer's value in place.
 */
#include "online/ServerSettings.h"

#include "core/Helper.h"
#include "core/Settings.h"
#include "engine/Debug.h"
#include "engine/FileSystem.h"
#include "engine/net/JsonReader.h"

#include <cstdlib>
#include <filesystem>

namespace qt {

namespace {
void FromEnvironment(const char* name, std::string& value) {
    const char* configured = std::getenv(name);
    if (configured && *configured) value = configured;
}

void FromFile(const JsonReader& file, const char* key, std::string& value) {
    if (std::optional<std::string> configured = file[key].AsString(); configured && !configured->empty())
        value = *configured;
}
} // namespace

ServerSettings ServerSettings::Load() {
    ServerSettings settings;
    // A ServerSettings made without Load has an empty requestKey, as only this line supplies the
    // default.
    settings.requestKey = Settings::DefaultRequestKey;
    const std::string path = Helper::GetFilePath(FileName);
    // The error_code overload keeps exists from throwing on a file system error; such a path then
    // counts as absent.
    std::error_code ignored;
    if (std::filesystem::exists(path, ignored)) {
        std::optional<std::string> text = FileSystem::ReadAll(path);
        // A failed read and a failed parse both end as nullopt, so they share the warning below
        // with valid JSON that is no object.
        std::optional<nlohmann::json> json = text ? JsonReader::Parse(*text) : std::nullopt;
        if (json && json->is_object()) {
            JsonReader file(*json);
            FromFile(file, "base_address", settings.baseAddress);
            FromFile(file, "request_key", settings.requestKey);
            FromFile(file, "player_name", settings.playerName);
        } else {
            Debug::LogWarning(std::string(FileName) + " is not a JSON object; the server settings keep their defaults");
        }
    }
    FromEnvironment("QUARTERTURN_SERVER_URL", settings.baseAddress);
    FromEnvironment("QUARTERTURN_REQUEST_KEY", settings.requestKey);
    FromEnvironment("QUARTERTURN_PLAYER_NAME", settings.playerName);
    return settings;
}

} // namespace qt
