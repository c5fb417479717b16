/*
 * Saves and loads record files so that a damaged one is set aside and a backup can take over.
 * SaveStream tests the file already in place, keeps a good one as the backup, then writes the new
 * bytes atomically. LoadStream tries the file, then its backup, and puts the backup's bytes back
 * under the main name where it can. Both judge a file by the same test: it must read, parse as a
 * stream and pass the caller's acceptor. The network test stands apart, with one replaceable probe
 * shared by the process.
 */
#include "core/Helper.h"

#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/FileSystem.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>

#include <fcntl.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qt {

namespace {

// Holds the one probe; the reference lets SetReachability assign it, and an empty function means
// the default interface test.
std::function<bool()>& Reachability() {
    static std::function<bool()> probe;
    return probe;
}

bool AnyInterfaceUp() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return false;
    bool up = false;
    for (ifaddrs* each = list; each && !up; each = each->ifa_next) {
        // An interface can be listed without an address, so the pointer is tested before sa_family
        // is read.
        if (!each->ifa_addr || (each->ifa_flags & IFF_LOOPBACK)) continue;
        const int family = each->ifa_addr->sa_family;
        // The loop ends once `up` is true, so a later interface cannot turn it back to false.
        up = (each->ifa_flags & IFF_UP) && (each->ifa_flags & IFF_RUNNING) &&
             (family == AF_INET || family == AF_INET6);
    }
    freeifaddrs(list);
    return up;
}

std::string SystemError(const char* what, const std::string& path) {
    return std::string(what) + " " + path + ": " + std::strerror(errno);
}

std::string FileName(const std::string& path) { return std::filesystem::path(path).filename().string(); }

// Using lstat makes a dangling symbolic link count as existing, so CorruptName does not pick its
// name.
bool Exists(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0;
}

std::string CorruptName(const std::string& path) {
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &utc);
    std::string base = path + ".corrupt-" + stamp;
    // Stamps are only as fine as a second; a second file in the same one gets "-2", then "-3",
    // since rename would replace the earlier copy.
    std::string name = base;
    for (int n = 2; Exists(name); ++n) name = base + "-" + std::to_string(n);
    return name;
}

// Moves a damaged file out of the way under a new name; it is never deleted.
std::string MoveAside(const std::string& path) {
    std::string target = CorruptName(path);
    if (std::rename(path.c_str(), target.c_str()) != 0) {
        Debug::LogError(SystemError("Cannot move aside the damaged", path) + "; it stays where it is");
        return {};
    }
    FileSystem::SyncFolder(path);
    return target;
}

// Keeps the file about to be replaced as the backup: a hard link costs no copy, else a real copy.
void KeepBackup(const std::string& path, const std::vector<std::uint8_t>& current) {
    const std::string backup = path + ".bak";
    // Linking fails on a name in use, so a leftover staging file is removed first. Going through
    // the staging name lets rename replace the old backup in one step, without deleting it
    // beforehand.
    const std::string staging = backup + ".tmp";
    ::unlink(staging.c_str());
    if (::link(path.c_str(), staging.c_str()) == 0 && std::rename(staging.c_str(), backup.c_str()) == 0) {
        // When the backup already is this very file (a save cut short after linking it), rename
        // does nothing and leaves the staging name behind.
        ::unlink(staging.c_str());
        return;
    }
    ::unlink(staging.c_str());
    // Reached when linking or renaming failed; a failed copy is only logged, so the save itself
    // goes on.
    std::string error;
    if (!Helper::WriteFileAtomically(backup, current, error))
        Debug::LogWarning("Cannot keep a backup of " + FileName(path) + ": " + error);
}

} // namespace

std::string Helper::GetFilePath(const std::string& fileName) {
    return Application::persistentDataPath() + "/" + fileName;
}

bool Helper::IsOnline() {
    if (const auto& probe = Reachability()) return probe();
    return AnyInterfaceUp();
}

void Helper::SetReachability(std::function<bool()> probe) { Reachability() = std::move(probe); }

bool Helper::WriteFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes, std::string& error) {
    return FileSystem::WriteAtomically(path, {reinterpret_cast<const char*>(bytes.data()), bytes.size()}, &error);
}

bool Helper::ReadFile(const std::string& path, std::vector<std::uint8_t>& bytes, std::string& error) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
        error = SystemError("cannot open", path);
        return false;
    }
    bytes.clear();
    std::uint8_t buffer[16384];
    std::size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) bytes.insert(bytes.end(), buffer, buffer + n);
    // A zero from fread means either the end or an error, and ferror must be asked before the file
    // is closed.
    bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed) {
        error = "cannot read " + path;
        return false;
    }
    return true;
}

bool Helper::ReadRecordFile(const std::string& path, const Acceptor& accept, std::string& error) {
    std::vector<std::uint8_t> bytes;
    if (!ReadFile(path, bytes, error)) return false;
    NrbfReader::Result stream = NrbfReader::Read(bytes);
    if (!stream.ok) {
        error = "damaged stream at byte " + std::to_string(stream.errorOffset) + ": " + stream.error;
        return false;
    }
    return accept(stream.document, error);
}

bool Helper::SaveStream(const std::string& path, const std::vector<std::uint8_t>& bytes, const Acceptor& accept) {
    // The file about to be replaced becomes the backup if it is a good record; a damaged one is
    // moved aside rather than overwritten.
    if (Exists(path)) {
        std::vector<std::uint8_t> current;
        std::string error;
        bool good = ReadFile(path, current, error);
        if (good) {
            NrbfReader::Result stream = NrbfReader::Read(current);
            good = stream.ok && accept(stream.document, error);
        }
        if (good) {
            // This must come before the write: the hard link shares the old file's data, which
            // survives because the write renames a new file over the path instead of changing the
            // old one.
            KeepBackup(path, current);
        } else if (std::string aside = MoveAside(path); !aside.empty()) {
            Debug::LogError(FileName(path) + " was damaged before this save; kept it as " + FileName(aside));
        }
    }
    std::string error;
    if (!WriteFileAtomically(path, bytes, error)) {
        Debug::LogError("Cannot save " + FileName(path) + ": " + error);
        return false;
    }
    return true;
}

bool Helper::LoadStream(const std::string& path, const Acceptor& accept) {
    if (!Exists(path)) return false;
    std::string error;
    if (ReadRecordFile(path, accept, error)) return true;

    std::string aside = MoveAside(path);
    Debug::LogError(FileName(path) + " cannot be read (" + error + "); " +
                    (aside.empty() ? std::string("left in place") : "kept it as " + FileName(aside)));

    const std::string backup = path + ".bak";
    std::string backupError;
    if (Exists(backup) && ReadRecordFile(backup, accept, backupError)) {
        // Put the backup back in place so that the next start finds it even if nothing saves first
        // (only where the damaged file has made room: it is never overwritten).
        std::vector<std::uint8_t> bytes;
        // This text stands only if MoveAside failed, as ReadFile is then skipped; otherwise a
        // failing read or write gives its own reason.
        std::string restoreError = "the damaged file is still in the way";
        if (!aside.empty() && ReadFile(backup, bytes, restoreError) && WriteFileAtomically(path, bytes, restoreError))
            Debug::LogWarning("Restored " + FileName(path) + " from " + FileName(backup));
        else
            Debug::LogWarning("Using " + FileName(backup) + " but cannot put it in place: " + restoreError);
        // The acceptor already has the backup's record, so the load succeeds even if the file was
        // not put back.
        return true;
    }
    if (Exists(backup))
        Debug::LogError(FileName(backup) + " cannot be read either (" + backupError + ")");
    Debug::LogWarning("Starting " + FileName(path) + " from defaults");
    return false;
}

} // namespace qt
