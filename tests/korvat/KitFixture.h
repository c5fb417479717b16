/*
 * Gives each test a kit with its own data folder and a record of what the kit calls back. SetUp
 * prepares the folder and the log callback, but the kit runs only once a test calls Start, which
 * leaves room to write settings first. The static callbacks all write to one shared Recorder,
 * under its lock because they may come on another thread. Tests then call the kit and check the
 * recorded events, log lines and texts. TearDown destroys the kit before its folder is removed.
 */
#pragma once
// The kit on its own, through its C entry points: a fresh data folder per test, every callback
// recorded (with the thread it came on), and the kit destroyed after the test.

#include "korvat/korvat.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace qt::test {

class KitFixture : public ::testing::Test {
public:
    // A file that is missing or cannot be opened reads as an empty string.
    static std::string Read(const std::filesystem::path& file) {
        std::ifstream in(file);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

protected:
    void SetUp() override {
        static int counter = 0;
        // The process id keeps test processes running side by side apart, and the counter
        // separates the tests within one process. A folder left under the same name by an earlier
        // run is removed first.
        folder = std::filesystem::temp_directory_path() /
                 ("quarterturn-kit-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        Recorder().Clear();
        KVDesktop_setDataFolder(folder.string().c_str());
        KVLog_RegisterFunc(&OnLog);
    }
    void TearDown() override {
        KVApp_destroy();
        std::error_code ignored;
        // The error_code overload keeps a failed removal from throwing out of TearDown.
        std::filesystem::remove_all(folder, ignored);
    }

    std::filesystem::path settingsFile() const { return folder / "korvat" / "settings.json"; }
    // Replaces the whole file. The temporary stream closes at the end of the statement, so the
    // text is written out before the caller goes on to Start.
    void WriteSettings(const std::string& text) {
        std::filesystem::create_directories(folder / "korvat");
        std::ofstream(settingsFile()) << text;
    }
    /// Starts the kit as the game does, with every callback registered.
    void Start(int channel = 30000) {
        KVApp_RegisterPauseAndResumeFunc(&OnPause, &OnResume);
        KVApp_initialize(7, 1, channel, "");
        KVAppInfo_synchronize(&OnSettings);
        KVHubInPromotion_synchronize(&OnPromotions);
    }
    // The kit's text has to be given back with Free, so it is copied first and the caller gets an
    // ordinary string.
    static std::string Setting(const char* key, const char* fallback = "none") {
        char* text = KVHubServiceSetting_getSetting(key, fallback, 0);
        std::string copy = text;
        Free(text);
        return copy;
    }

    /// What the kit's callbacks delivered, in order.
    struct Record {
        std::mutex lock;
        std::vector<std::string> events; // "type:event", "pause", "resume"
        std::vector<std::string> log;
        std::string settings, promotions;
        bool offThread = true; // every callback came on a thread other than the test's
        std::thread::id testThread = std::this_thread::get_id();

        void Clear() {
            std::lock_guard guard(lock);
            events.clear();
            log.clear();
            settings.clear();
            promotions.clear();
            offThread = true;
            // Clear must be called on the test's own thread, since Note compares later callbacks
            // with the thread stored here.
            testThread = std::this_thread::get_id();
        }
        void Note(std::string event) {
            std::lock_guard guard(lock);
            // Once a callback has come on the test's thread this stays false until the next Clear.
            // Log lines do not go through Note and so do not count.
            offThread = offThread && std::this_thread::get_id() != testThread;
            events.push_back(std::move(event));
        }
        // Empties the list as it returns it, so each call gives just the events since the last
        // one. The log and offThread are kept.
        std::vector<std::string> TakeEvents() {
            std::lock_guard guard(lock);
            return std::exchange(events, {});
        }
        // Looks for the fragment anywhere in a line, over all lines since the last Clear.
        bool Logged(const std::string& fragment) {
            std::lock_guard guard(lock);
            for (const std::string& line : log)
                if (line.find(fragment) != std::string::npos) return true;
            return false;
        }
    };
    // The kit takes plain function pointers, so the callbacks have no fixture object to write to
    // and reach the record through this static instead.
    static Record& Recorder() {
        static Record record;
        return record;
    }

    static void OnLog(const char* line) {
        std::lock_guard guard(Recorder().lock);
        Recorder().log.emplace_back(line);
    }
    static void OnPause() { Recorder().Note("pause"); }
    static void OnResume() { Recorder().Note("resume"); }
    static void OnAd(int type, int event) { Recorder().Note(std::to_string(type) + ":" + std::to_string(event)); }
    static void OnSettings(int serviceId, int serviceVersion, int channelId, const char* props) {
        // Note takes and releases the lock itself, so it has to come before the guard below:
        // std::mutex must not be locked twice by one thread.
        Recorder().Note("settings");
        std::lock_guard guard(Recorder().lock);
        Recorder().settings = std::to_string(serviceId) + "/" + std::to_string(serviceVersion) + "/" +
                              std::to_string(channelId) + "|" + props;
    }
    static void OnPromotions(const char* list) {
        Recorder().Note("promotions");
        std::lock_guard guard(Recorder().lock);
        Recorder().promotions = list;
    }

    std::filesystem::path folder;
};

} // namespace qt::test
