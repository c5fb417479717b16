// libFuzzer entry for the preference store: each input is the prefs.json of a fresh data folder,
// read through every getter the game uses. Nothing may crash or convert out of range.

#include "core/OPlayerPrefs.h"
#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/PlayerPrefs.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {
std::filesystem::path folders[2];
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    for (int i = 0; i < 2; ++i) {
        std::string pattern = (std::filesystem::temp_directory_path() / "qt-prefs-fuzz-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        folders[i] = pattern;
    }
    qt::Debug::SetSink([](qt::LogLevel, std::string_view) {}); // a damaged file logs every round
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The store reloads when the data folder changes, so the two folders take turns.
    static int turn = 0;
    const std::filesystem::path& folder = folders[turn ^= 1];
    std::ofstream(folder / "prefs.json", std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data), size);
    qt::Application::SetPersistentDataPath(folder.string());
    for (const char* key : {"CompletedValue", "5StarsEvaluate", "time", "dt", "sound", "music", "level", "score", ""}) {
        qt::PlayerPrefs::GetInt(key, 1);
        qt::PlayerPrefs::GetFloat(key, 1);
        qt::PlayerPrefs::GetString(key, "x");
        qt::PlayerPrefs::HasKey(key);
        qt::OPlayerPrefs::GetBool(key, true);
        qt::OPlayerPrefs::GetLong(key, 5);
    }
    return 0;
}
