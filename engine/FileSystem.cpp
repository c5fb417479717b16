/*
 * Reads and writes whole files. Writing fills a temporary neighbour, flushes it, renames it over
 * the target and then syncs the folder, so the target holds either the old or the new content; a
 * failure before the rename succeeds leaves the old file in place. Reading enforces a size limit
 * both before and during the read. Error text is optional and is set only on failure.
 */
#include "engine/FileSystem.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace qt {

namespace {
// Reads errno, so callers use it before close or unlink can overwrite the value.
bool Fail(std::string* error, const std::string& what) {
    if (error) *error = what + ": " + std::strerror(errno);
    return false;
}
} // namespace

// A rename is only durable once its folder is flushed too. This is best effort: failures are not
// reported.
void FileSystem::SyncFolder(const std::string& path) {
    auto slash = path.find_last_of('/');
    // "saves/a.txt" gives "saves", "a.txt" gives ".", and "/a.txt" gives an empty string, which is
    // opened as "/".
    std::string folder = slash == std::string::npos ? "." : path.substr(0, slash);
    int fd = ::open(folder.empty() ? "/" : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

bool FileSystem::WriteAtomically(const std::string& path, std::string_view bytes, std::string* error) {
    // The same folder means the same file system, which rename needs.
    std::string temp = path + ".tmp";
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return Fail(error, "cannot create " + temp);
    const char* data = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        ssize_t written = ::write(fd, data, left);
        if (written < 0) {
            // A signal interrupted the call before anything was written, so it is simply repeated.
            if (errno == EINTR) continue;
            Fail(error, "cannot write " + temp);
            ::close(fd);
            ::unlink(temp.c_str());
            return false;
        }
        // One call may take only part: with 10 bytes left and 4 written, the next round starts 4
        // further on with 6 left.
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    // The data must reach the disk before the rename, or a crash could leave the final name on
    // incomplete content.
    if (::fsync(fd) != 0) {
        Fail(error, "cannot flush " + temp);
        ::close(fd);
        ::unlink(temp.c_str());
        return false;
    }
    // Some file systems report a delayed write error only at close.
    if (::close(fd) != 0) {
        Fail(error, "cannot close " + temp);
        ::unlink(temp.c_str());
        return false;
    }
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        Fail(error, "cannot replace " + path);
        ::unlink(temp.c_str());
        return false;
    }
    SyncFolder(path);
    return true;
}

std::optional<std::string> FileSystem::ReadAll(const std::string& path, std::size_t maxBytes, std::string* error) {
    auto fail = [&](const std::string& why) -> std::optional<std::string> {
        if (error) *error = why;
        return std::nullopt;
    };
    std::error_code code;
    if (!std::filesystem::is_regular_file(path, code)) return fail(code ? code.message() : "not a regular file");
    const std::uintmax_t size = std::filesystem::file_size(path, code);
    if (code) return fail(code.message());
    // Checked before allocating, so an oversized file costs no memory.
    if (size > maxBytes) return fail("larger than " + std::to_string(maxBytes) + " bytes");
    std::ifstream in(path, std::ios::binary);
    if (!in) return fail(std::strerror(errno));
    // Read straight into its place: a stream copy grows and copies its buffer over and over.
    std::string bytes(static_cast<std::size_t>(size), '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<std::size_t>(in.gcount())); // shrunk meanwhile
    // After a full read the stream is still good, so at least one more read looks for extra bytes
    // and meets the end. A short read has already failed the stream and skips the loop.
    for (char more[4096]; in;) { // grew meanwhile
        in.read(more, sizeof more);
        bytes.append(more, static_cast<std::size_t>(in.gcount()));
        if (bytes.size() > maxBytes) return fail("larger than " + std::to_string(maxBytes) + " bytes");
    }
    // Reaching the end sets the eof and fail bits but not bad, so this catches real read errors
    // only.
    if (in.bad()) return fail("read error");
    return bytes;
}

std::string FileSystem::Join(const std::string& folder, const std::string& name) {
    // "saves" and "saves/" both give "saves/a" for the name "a".
    if (folder.empty()) return name;
    return folder.back() == '/' ? folder + name : folder + "/" + name;
}

} // namespace qt
