/*
 * Reads the id back from its file and, when the file is missing or holds something else, makes a
 * new one and stores it. A failed write is logged and the new id is still returned.
 */
#include "online/DeviceIdentity.h"

#include "core/Helper.h"
#include "engine/Debug.h"
#include "engine/FileSystem.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <random>

namespace qt {

namespace {
constexpr std::size_t kDigits = 32;

// Upper-case digits or a trailing newline fail the test, and the stored text is then replaced.
bool IsId(const std::string& text) {
    return text.size() == kDigits &&
           std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isxdigit(c) && !std::isupper(c); });
}

std::string MakeId() {
    std::random_device source; // the OS's random source
    static constexpr char kHex[] = "0123456789abcdef";
    std::string id;
    while (id.size() < kDigits) {
        const unsigned int bits = source();
        // Each draw gives up to eight digits, lowest four bits first: 0x1234abcd adds "dcba4321",
        // so four draws fill the 32 digits.
        for (int shift = 0; shift < 32 && id.size() < kDigits; shift += 4) id.push_back(kHex[(bits >> shift) & 0xF]);
    }
    return id;
}
} // namespace

std::string DeviceIdentity::Id() {
    const std::string path = Helper::GetFilePath(FileName);
    if (std::optional<std::string> stored = FileSystem::ReadAll(path); stored && IsId(*stored)) return *stored;
    std::string id = MakeId();
    std::string error;
    if (!FileSystem::WriteAtomically(path, id, &error)) {
        Debug::LogWarning("The device id could not be stored: " + error);
        return id;
    }
    std::error_code ignored;
    std::filesystem::permissions(path, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::replace, ignored);
    return id;
}

} // namespace qt
