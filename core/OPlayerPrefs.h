#pragma once
// The game's typed view of the engine's preference store: flags stored as int 1/0 and 64-bit
// integers stored as decimal text, next to the store's own ints, floats and strings.

#include <cstdint>
#include <string>

namespace qt {

/// Static wrapper over PlayerPrefs; every call goes straight to the store.
class OPlayerPrefs {
public:
    /// Flushes the store to disk.
    static void Save();
    static bool HasKey(const std::string& key);
    static void RemoveKey(const std::string& key);
    static void RemoveAllKeys();

    /// The key's int value is not 0; a missing key reads `defaultValue`.
    static bool GetBool(const std::string& key, bool defaultValue = false);
    /// Stores 1 for true and 0 for false, as an int.
    static void SetBool(const std::string& key, bool value);

    static int GetInt(const std::string& key, int defaultValue = 0);
    static void SetInt(const std::string& key, int value);
    static float GetFloat(const std::string& key, float defaultValue = 0);
    static void SetFloat(const std::string& key, float value);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static void SetString(const std::string& key, const std::string& value);

    /// Stores the value as its decimal text through SetString.
    static void SetLong(const std::string& key, std::int64_t value);
    /// Parses the stored decimal text; a missing key reads `defaultValue`, and so does text that is
    /// not a decimal 64-bit integer (with a log line).
    static std::int64_t GetLong(const std::string& key, std::int64_t defaultValue = 0);
};

} // namespace qt
