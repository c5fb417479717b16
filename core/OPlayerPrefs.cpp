/*
 * Forwards each typed read and write to PlayerPrefs and adds two encodings of its own: bool as int
 * and 64-bit integers as text. A key must be read with the counterpart of the setter that wrote
 * it. Changes are flushed through Save, which the setters do not call.
 */
#include "core/OPlayerPrefs.h"

#include "engine/Debug.h"
#include "engine/PlayerPrefs.h"

#include <charconv>

namespace qt {

void OPlayerPrefs::Save() { PlayerPrefs::Save(); }
bool OPlayerPrefs::HasKey(const std::string& key) { return PlayerPrefs::HasKey(key); }
void OPlayerPrefs::RemoveKey(const std::string& key) { PlayerPrefs::DeleteKey(key); }
void OPlayerPrefs::RemoveAllKeys() { PlayerPrefs::DeleteAll(); }

bool OPlayerPrefs::GetBool(const std::string& key, bool defaultValue) {
    // The default is encoded like a stored flag, and any non-zero int reads as true, not just 1.
    return PlayerPrefs::GetInt(key, defaultValue ? 1 : 0) != 0;
}
void OPlayerPrefs::SetBool(const std::string& key, bool value) { PlayerPrefs::SetInt(key, value ? 1 : 0); }

int OPlayerPrefs::GetInt(const std::string& key, int defaultValue) { return PlayerPrefs::GetInt(key, defaultValue); }
void OPlayerPrefs::SetInt(const std::string& key, int value) { PlayerPrefs::SetInt(key, value); }
float OPlayerPrefs::GetFloat(const std::string& key, float defaultValue) {
    return PlayerPrefs::GetFloat(key, defaultValue);
}
void OPlayerPrefs::SetFloat(const std::string& key, float value) { PlayerPrefs::SetFloat(key, value); }
std::string OPlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
    return PlayerPrefs::GetString(key, defaultValue);
}
void OPlayerPrefs::SetString(const std::string& key, const std::string& value) { PlayerPrefs::SetString(key, value); }

void OPlayerPrefs::SetLong(const std::string& key, std::int64_t value) { SetString(key, std::to_string(value)); }

std::int64_t OPlayerPrefs::GetLong(const std::string& key, std::int64_t defaultValue) {
    // The default travels as text as well, so a missing key parses back to it without a warning.
    const std::string text = GetString(key, std::to_string(defaultValue));
    std::int64_t value = 0;
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, value);
    // Requiring the parse to reach the end rejects partial numbers: "12x" stops at the x and
    // yields the default, as do empty and out-of-range texts.
    if (error != std::errc() || stop != end) {
        Debug::LogWarning("Preference \"" + key + "\" holds \"" + text + "\", not a 64-bit integer; reading " +
                          std::to_string(defaultValue));
        return defaultValue;
    }
    return value;
}

} // namespace qt
