/*
 * Gives a test a data folder of its own: the constructor makes a uniquely named one in the
 * system's temporary directory and points the persistent data path at it, and the destructor
 * deletes it with its contents. The data path is shared state, so the newest SaveFolder decides
 * where the game saves, and the old path is not put back. Tests use the helpers to see which files
 * a save left and to read or plant raw bytes without the record code.
 */
#pragma once
// A fresh persistent data folder for one test, removed afterwards.

#include "engine/Application.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace qt::test {

class SaveFolder {
public:
    SaveFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "qt-record-XXXXXX").string();
        // mkdtemp replaces the six X characters in place, so it needs a writable buffer and not a
        // constant string.
        path_ = mkdtemp(pattern.data());
        Application::SetPersistentDataPath(path_.string());
    }
    ~SaveFolder() {
        // Taking an error code keeps remove_all from reporting a file system error by throwing out
        // of a destructor.
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    // A copy would delete the folder while the other object still uses it.
    SaveFolder(const SaveFolder&) = delete;
    SaveFolder& operator=(const SaveFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::string File(const std::string& name) const { return (path_ / name).string(); }

    /// The names in the folder that start with `prefix`.
    std::vector<std::string> Names(const std::string& prefix) const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(path_)) {
            std::string name = entry.path().filename().string();
            // A search that may only start at position 0 is a prefix test. The directory order is
            // unspecified, so tests should not rely on the order of the names.
            if (name.rfind(prefix, 0) == 0) names.push_back(name);
        }
        return names;
    }

    static std::vector<std::uint8_t> Read(const std::string& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    static void Write(const std::string& file, const std::vector<std::uint8_t>& bytes) {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

private:
    std::filesystem::path path_;
};

} // namespace qt::test
