/*
 * Keeps preferences as one JSON object in memory and mirrors it to prefs.json. Reads and writes
 * both go through Current, which loads the file when its folder first comes into use, so nothing
 * has to be opened beforehand. Getters fall back to the caller's default when a key is missing or
 * holds another JSON type; setters replace the old value whatever its type and rewrite the whole
 * file.
 */
#include "engine/PlayerPrefs.h"

#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/FileSystem.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <limits>

namespace qt {

namespace {
struct Store {
    std::string path;
    nlohmann::json values = nlohmann::json::object();
};

/// The store of the current data folder, loaded on first use (and again if the folder changes).
Store& Current() {
    static Store store;
    std::string path = PlayerPrefs::FilePath();
    if (store.path != path) {
        store.path = path;
        store.values = nlohmann::json::object();
        if (auto text = FileSystem::ReadAll(path)) {
            // With exceptions off, broken text parses to a discarded value, which is not an
            // object; a valid array such as [1] is turned down the same way.
            auto parsed = nlohmann::json::parse(*text, nullptr, false);
            if (parsed.is_object())
                store.values = std::move(parsed);
            else
                Debug::LogError("Preferences file " + path + " is damaged; starting with empty preferences");
        }
    }
    return store;
}

void Write(Store& store) {
    std::string error;
    // A failed save only logs: the new value stays in memory and goes out with the next write to
    // this file, since each one dumps the whole store.
    if (!FileSystem::WriteAtomically(store.path, store.values.dump(1), &error))
        Debug::LogError("Cannot save preferences: " + error);
}

template <class T>
void Set(const std::string& key, T value) {
    Store& store = Current();
    store.values[key] = value;
    Write(store);
}
} // namespace

std::string PlayerPrefs::FilePath() { return FileSystem::Join(Application::persistentDataPath(), "prefs.json"); }

int PlayerPrefs::GetInt(const std::string& key, int defaultValue) {
    const auto& values = Current().values;
    auto it = values.find(key);
    // The file is outside input: a number beyond an int reads as missing, not as a wrapped value.
    if (it == values.end() || !it->is_number_integer()) return defaultValue;
    // Non-negative numbers parsed from the file are unsigned, while SetInt leaves signed ones in
    // memory, so both kinds occur. Testing unsigned first keeps 18446744073709551615 from turning
    // into -1 in the signed read below.
    if (it->is_number_unsigned()) return it->get<std::uint64_t>() <= std::numeric_limits<int>::max() ? it->get<int>() : defaultValue;
    const std::int64_t value = it->get<std::int64_t>();
    return value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max() ? static_cast<int>(value)
                                                                                                 : defaultValue;
}

float PlayerPrefs::GetFloat(const std::string& key, float defaultValue) {
    const auto& values = Current().values;
    auto it = values.find(key);
    // A double beyond a float's range would not convert (undefined behaviour): it reads as missing.
    if (it == values.end() || !it->is_number_float() || std::abs(it->get<double>()) > std::numeric_limits<float>::max())
        return defaultValue;
    return it->get<float>();
}

std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
    const auto& values = Current().values;
    auto it = values.find(key);
    return it != values.end() && it->is_string() ? it->get<std::string>() : defaultValue;
}

void PlayerPrefs::SetInt(const std::string& key, int value) { Set(key, value); }
// As a double, 3 is written as 3.0 and still counts as a float when read back; a plain 3 in the
// file makes GetFloat return its default.
void PlayerPrefs::SetFloat(const std::string& key, float value) { Set(key, static_cast<double>(value)); }
void PlayerPrefs::SetString(const std::string& key, const std::string& value) { Set(key, value); }

bool PlayerPrefs::HasKey(const std::string& key) { return Current().values.contains(key); }

void PlayerPrefs::DeleteKey(const std::string& key) {
    Store& store = Current();
    // An absent key changes nothing, so the file is not rewritten.
    if (store.values.erase(key)) Write(store);
}

void PlayerPrefs::DeleteAll() {
    Store& store = Current();
    store.values = nlohmann::json::object();
    Write(store);
}

void PlayerPrefs::Save() { Write(Current()); }

} // namespace qt
