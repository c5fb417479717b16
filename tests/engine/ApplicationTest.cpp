// Process-level facts: the folders, the platform and the version.

#include "engine/Application.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace qt {
namespace {

TEST(ApplicationTest, DataPathIsTheProgramsFolderWithoutATrailingSlash) {
    const std::string& path = Application::dataPath();
    ASSERT_FALSE(path.empty());
    // Callers can join a file name with "/" and get no double slash.
    EXPECT_NE(path.back(), '/');
    EXPECT_TRUE(std::filesystem::is_directory(path)) << path;
    // `equivalent` asks whether both paths lead to the same folder on disk, so a symbolic link or
    // another spelling of the path makes no difference.
    EXPECT_TRUE(std::filesystem::equivalent(path, QT_BINARY_DIR)) << path << " runs the tests from " << QT_BINARY_DIR;
}

TEST(ApplicationTest, PlatformAndVersionAreNamed) {
    EXPECT_EQ(Application::platform(), "Linux");
    EXPECT_EQ(Application::version(), "1.0.0");
}

} // namespace
} // namespace qt
