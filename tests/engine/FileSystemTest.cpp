// Whole-file reads: every byte back, and a clear answer for what cannot be read.

#include "engine/FileSystem.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace qt {
namespace {

TEST(FileSystemTest, ReadAllGivesEveryByteOrSaysWhyNot) {
    test::TestWorld w;
    const std::filesystem::path folder = w.dataDir();
    std::string big; // NULs and all, several read buffers long
    // 7 and 256 share no factor, so the values run through all 256 bytes before they repeat. Line
    // ends and zeros are therefore included.
    for (int i = 0; i < 100000; ++i) big += static_cast<char>(i * 7 % 256);
    auto write = [&](const std::string& name, const std::string& bytes) {
        // The stream is a temporary, so it is flushed and closed at the end of this statement, and
        // the file is complete before its path is returned.
        std::ofstream(folder / name, std::ios::binary) << bytes;
        return (folder / name).string();
    };
    struct Case {
        std::string what, path;
        std::size_t maxBytes;
        std::optional<std::string> expected;
        std::string error;
    };
    // The limit is inclusive: a file of exactly `maxBytes` is read, one byte more is refused. An
    // empty file gives an empty string, which must stay distinct from the nullopt of a failed
    // read.
    const Case cases[] = {
        {"a binary file", write("big.bin", big), big.size(), big, ""},
        {"an empty file", write("empty.bin", ""), 10, std::string(), ""},
        {"over the limit", write("over.bin", big), big.size() - 1, std::nullopt, "larger than"},
        {"a folder", folder.string(), 10, std::nullopt, "not a regular file"},
        {"no file", (folder / "missing.bin").string(), 10, std::nullopt, "No such file"},
    };
    for (const Case& c : cases) {
        std::string error;
        const std::optional<std::string> read = FileSystem::ReadAll(c.path, c.maxBytes, &error);
        EXPECT_EQ(read, c.expected) << c.what;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.what << ": " << error;
    }
}

} // namespace
} // namespace qt
