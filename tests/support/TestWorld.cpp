/*
 * Gives each test world its own data folder and moves its time in fixed steps, and lets a test
 * collect debug log lines. The data path and the silent audio are set for the whole process, and
 * the destructor removes only the folder.
 */
#include "tests/support/TestWorld.h"

#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/audio/AudioDevice.h"

#include <atomic>
#include <fstream>
#include <unistd.h>

namespace qt::test {

namespace {
// The process id keeps parallel runs apart and the counter keeps worlds within one run apart.
std::filesystem::path MakeTempDir() {
    static std::atomic<int> counter{0};
    auto dir = std::filesystem::temp_directory_path() /
               ("quarterturn-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}
} // namespace

TestWorld::TestWorld() : dataDir_(MakeTempDir()) {
    Application::SetPersistentDataPath(dataDir_.string());
    WriteKitSettings(NoAdsKitSettings);
    AudioDevice::SetSilent(true); // tests never make a sound
}

void TestWorld::WriteKitSettings(const std::string& json) const {
    std::filesystem::create_directories(dataDir_ / "korvat");
    std::ofstream(dataDir_ / "korvat" / "settings.json") << json;
}

TestWorld::~TestWorld() {
    // With an error code the removal does not throw on a file system error, which in a destructor
    // would end the process.
    std::error_code ignored;
    std::filesystem::remove_all(dataDir_, ignored);
}

void TestWorld::Frames(int count) {
    for (int i = 0; i < count; ++i) world_.Tick(kFrame);
}

void TestWorld::Seconds(double seconds) {
    // The small margin keeps rounding in the summed steps from adding a frame.
    double end = world_.time().realtime + seconds - 1e-9;
    while (world_.time().realtime < end) world_.Tick(kFrame);
}

LogCapture::LogCapture() {
    Debug::SetSink([this](LogLevel, std::string_view line) { lines_.emplace_back(line); });
}

LogCapture::~LogCapture() { Debug::SetSink(nullptr); }

bool LogCapture::Contains(const std::string& fragment) const {
    for (const auto& line : lines_)
        if (line.find(fragment) != std::string::npos) return true;
    return false;
}

} // namespace qt::test
