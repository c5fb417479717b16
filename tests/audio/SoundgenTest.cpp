// soundgen: every listed clip is made, the same bytes on every run, audible, of a sane length,
// the music loops seamless; and the engine finds the clips the build made.

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/FileSystem.h"
#include "tests/audio/WavFile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <unistd.h>
#include <string>
#include <vector>

namespace qt {
namespace {

const std::string kList = std::string(QT_ASSET_DIR) + "/sounds/clips.txt";

// Blank lines and lines that start with '#' are skipped. An unreadable list yields no names, which
// the count test catches.
std::vector<std::string> ListedClips() {
    std::vector<std::string> names;
    std::ifstream list(kList);
    for (std::string line; std::getline(list, line);)
        if (!line.empty() && line[0] != '#') names.push_back(line);
    return names;
}

// Searching backwards from position 0 can match only at the start, so this is a prefix test. It
// decides which channel count and length limits a clip must meet.
bool IsMusic(const std::string& name) { return name.rfind("Main", 0) == 0; }

/// Runs soundgen into a fresh folder; the folder's path, or "" when it failed.
std::string Generate(const std::string& folder) {
    // Clearing the folder first keeps a file left by an earlier run from passing as new output.
    std::filesystem::remove_all(folder);
    const std::string command = std::string(QT_BINARY_DIR) + "/soundgen " + kList + " " + folder + " > /dev/null";
    return std::system(command.c_str()) == 0 ? folder : "";
}

class SoundgenTest : public ::testing::Test {
protected:
    // Runs once before the suite's first test, and all its tests share the two folders. The
    // process id in the path keeps test processes running at the same time apart.
    static void SetUpTestSuite() {
        const auto base = std::filesystem::temp_directory_path() / ("quarterturn-soundgen-" + std::to_string(::getpid()));
        // Two runs side by side: determinism is checked between them.
        auto first = std::async(std::launch::async, Generate, (base / "a").string());
        auto second = std::async(std::launch::async, Generate, (base / "b").string());
        // Each get() waits for its run, so both folders are complete, or marked as failed by an
        // empty string, before any test reads them.
        runs = {first.get(), second.get()};
    }
    static void TearDownTestSuite() {
        for (const auto& run : runs) std::filesystem::remove_all(run);
        std::filesystem::remove_all(std::filesystem::path(runs[0]).parent_path());
    }
    static std::vector<std::string> runs;
};
std::vector<std::string> SoundgenTest::runs;

TEST_F(SoundgenTest, ListsFiveMusicLoopsAndThirtyTwoEffects) {
    const auto names = ListedClips();
    EXPECT_EQ(std::count_if(names.begin(), names.end(), IsMusic), 5);
    // The total is 5 loops plus 32 effects, so a clip added to the list must be counted here too.
    EXPECT_EQ(names.size(), 37u);
}

TEST_F(SoundgenTest, EveryClipIsTheSameOnEveryRunAudibleAndOfASaneLength) {
    ASSERT_FALSE(runs[0].empty()) << "soundgen failed (is it built? " << QT_BINARY_DIR << "/soundgen)";
    ASSERT_FALSE(runs[1].empty());
    for (const std::string& name : ListedClips()) {
        SCOPED_TRACE(name);
        const auto first = FileSystem::ReadAll(FileSystem::Join(runs[0], name + ".wav"));
        const auto second = FileSystem::ReadAll(FileSystem::Join(runs[1], name + ".wav"));
        ASSERT_TRUE(first && second);
        // Comparing inside EXPECT_TRUE keeps a failure from printing two whole binary files, as
        // EXPECT_EQ would.
        EXPECT_TRUE(*first == *second) << "two runs gave different bytes";

        test::WavFile wav;
        std::string error;
        ASSERT_TRUE(test::WavFile::Parse(*first, wav, error)) << error;
        EXPECT_TRUE(wav.rate == 44100 || wav.rate == 22050) << wav.rate;
        EXPECT_GT(wav.Rms(), 0.02) << "too quiet to hear";
        if (IsMusic(name)) {
            EXPECT_EQ(wav.channels, 2);
            EXPECT_GE(wav.seconds(), 8.0);
            EXPECT_LE(wav.seconds(), 20.0);
            // Seamless: the last frame runs into the first without a jump.
            const std::size_t last = wav.samples.size() - 2;
            // Samples are interleaved, so `last` is the first channel's sample in the final frame.
            // With 4 stereo frames (8 samples) `last` is 6, and samples 6 and 7 are compared with
            // 0 and 1.
            for (std::size_t c = 0; c < 2; ++c) EXPECT_LT(std::abs(wav.samples[last + c] - wav.samples[c]), 0.05f);
        } else {
            EXPECT_EQ(wav.channels, 1);
            EXPECT_GE(wav.seconds(), 0.03);
            EXPECT_LE(wav.seconds(), 3.0);
        }
    }
}

// Does not use the fixture's folders: it loads by bare name through the engine's search path, so
// the sounds must have been built beforehand.
TEST(BuiltSounds, TheEngineFindsEveryClipTheBuildMade) {
    AudioDevice::SetSilent(true);
    // Without this, a clip cached earlier in the process could stand in for a file that is absent.
    AudioClip::ClearCache();
    for (const std::string& name : ListedClips()) {
        SCOPED_TRACE(name);
        auto clip = AudioClip::Load(name);
        EXPECT_TRUE(clip->loaded()) << "not in " << AudioClip::SearchPath() << " (build the 'sounds' target)";
        EXPECT_GT(clip->length(), 0.03f);
    }
    AudioClip::ClearCache();
}

} // namespace
} // namespace qt
