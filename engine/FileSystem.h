#pragma once
// File helpers with the guarantees a save file needs.

#include <cstddef>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace qt {

class FileSystem {
public:
    /// Writes to a temporary file in the same folder, flushes it to disk and renames it over
    /// `path`, so a crash leaves either the old or the new file, never a torn one.
    static bool WriteAtomically(const std::string& path, std::string_view bytes, std::string* error = nullptr);
    /// Flushes the folder holding `path`, so a rename or new entry in it survives a power cut.
    static void SyncFolder(const std::string& path);
    /// The whole file, or nullopt when it cannot be read, is not a regular file or is larger
    /// than `maxBytes` (then `error`, when given, says which).
    static std::optional<std::string> ReadAll(const std::string& path,
                                              std::size_t maxBytes = std::numeric_limits<std::size_t>::max(),
                                              std::string* error = nullptr);
    /// `folder/name`, with exactly one separator.
    static std::string Join(const std::string& folder, const std::string& name);
};

} // namespace qt
