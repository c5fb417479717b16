#pragma once
// The key-value preference store, kept as a JSON file in the persistent data folder. Every write
// is saved at once, atomically: preferences change rarely and must survive a crash.

#include <string>

namespace qt {

class PlayerPrefs {
public:
    static int GetInt(const std::string& key, int defaultValue = 0);
    static void SetInt(const std::string& key, int value);
    static float GetFloat(const std::string& key, float defaultValue = 0);
    static void SetFloat(const std::string& key, float value);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static void SetString(const std::string& key, const std::string& value);
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    /// Writes the store now (writes already save; kept for callers that expect it).
    static void Save();
    /// The store's file.
    static std::string FilePath();
};

} // namespace qt
