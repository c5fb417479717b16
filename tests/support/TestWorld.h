#pragma once
// A fresh world per test, a temporary data folder, and helpers to run frames at 60 fps.

#include "engine/World.h"

#include <filesystem>
#include <string>
#include <vector>

namespace qt::test {

/// Owns a World and a temporary data folder for the length of a test.
class TestWorld {
public:
    TestWorld();
    ~TestWorld();

    World& world() { return world_; }
    const std::filesystem::path& dataDir() const { return dataDir_; }

    /// Settings the kit finds on its next start in this data folder.
    void WriteKitSettings(const std::string& json) const;
    /// What a fresh test folder holds: the kit has no ad to show, so a scene runs without a splash
    /// or interstitial pausing it, and no start-up promotion covers the menu (the other remote
    /// settings are the kit's defaults). Tests of the ads and promotions write their own.
    static constexpr const char* NoAdsKitSettings =
        R"({"settings": {"ggkz": 1, "cpkz": 0, "pjkz": 5, "pjan": 1, "kfkz": 0, "kpntj": 0, "tcntj": 1},
            "ads": {"splash": {"available": false}, "interstitial": {"available": false},
                    "video": {"available": false}, "banner": {"available": false}}})";

    /// Runs whole frames of 1/60 s.
    void Frames(int count);
    /// Runs frames until at least `seconds` of real time have passed.
    void Seconds(double seconds);

    static constexpr double kFrame = 1.0 / 60.0;

private:
    std::filesystem::path dataDir_;
    World world_;
};

/// Collects the log lines written while it lives.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    const std::vector<std::string>& lines() const { return lines_; }
    bool Contains(const std::string& fragment) const;

private:
    std::vector<std::string> lines_;
};

} // namespace qt::test
