#pragma once
// File operations shared by the player record and the friend cache, and the network test.
//
// A save never leaves a half-written file behind: the stream goes to a temporary file in the same
// folder, is flushed to disk, and is renamed over the old file; the file it replaces is kept as
// "<name>.bak". A file that exists but cannot be read is moved aside as "<name>.corrupt-<UTC time>"
// (never deleted), and the record falls back to the backup when that one reads.

#include "core/NrbfDocument.h"
#include "core/NrbfReader.h"
#include "core/NrbfWriter.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace qt {

/// Static file helpers. A record type T provides `NrbfDocument ToNrbf() const` and
/// `static std::optional<T> FromNrbf(const NrbfDocument&, std::string& error)`.
class Helper {
public:
    /// The persistent data folder and the file name joined with "/".
    static std::string GetFilePath(const std::string& fileName);

    /// Serialises `data` into the file at GetFilePath(fileName), safely (see above). False only when
    /// the disk refused the write, in which case the old file is untouched.
    template <class T>
    static bool Save(const T& data, const std::string& fileName) {
        return SaveToPath(data, GetFilePath(fileName));
    }

    /// False when there is no file, leaving `data` alone. Otherwise reads the file into `data` and
    /// returns true; a damaged file is moved aside and the backup read instead, and when neither
    /// reads `data` is left alone and the result is false, as for a missing file.
    template <class T>
    static bool Load(const std::string& fileName, T& data) {
        return LoadFromPath(GetFilePath(fileName), data);
    }

    /// Save and Load on a full path (the save inspector works on any file).
    template <class T>
    static bool SaveToPath(const T& data, const std::string& path) {
        return SaveStream(path, NrbfWriter::Write(data.ToNrbf()), Accepts<T>(nullptr));
    }
    template <class T>
    static bool LoadFromPath(const std::string& path, T& data) {
        std::optional<T> loaded;
        if (!LoadStream(path, Accepts<T>(&loaded)) || !loaded) return false;
        data = std::move(*loaded);
        return true;
    }

    /// True when the device reports any kind of network reachability.
    static bool IsOnline();
    /// Replaces the reachability test (the engine wires its own; nullptr restores the default, which
    /// asks whether any network interface other than loopback is up and has an address).
    static void SetReachability(std::function<bool()> probe);

    /// Checks that a stream holds a record; may keep the record read.
    using Acceptor = std::function<bool(const NrbfDocument&, std::string& error)>;

    /// Writes bytes to `path` through a flushed temporary file and a rename. False with a reason.
    static bool WriteFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes, std::string& error);
    /// Reads a whole file. False with a reason.
    static bool ReadFile(const std::string& path, std::vector<std::uint8_t>& bytes, std::string& error);
    /// Reads a file as a stream and hands it to `accept`. False with a reason.
    static bool ReadRecordFile(const std::string& path, const Acceptor& accept, std::string& error);

private:
    template <class T>
    static Acceptor Accepts(std::optional<T>* keep) {
        return [keep](const NrbfDocument& document, std::string& error) {
            std::optional<T> record = T::FromNrbf(document, error);
            if (!record) return false;
            if (keep) *keep = std::move(record);
            return true;
        };
    }

    static bool SaveStream(const std::string& path, const std::vector<std::uint8_t>& bytes, const Acceptor& accept);
    static bool LoadStream(const std::string& path, const Acceptor& accept);
};

} // namespace qt
