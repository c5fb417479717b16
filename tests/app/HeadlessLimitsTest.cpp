// The binary's limits: flags and tap scripts out of reason are refused with a message and exit 2,
// and a long headless run or level check stops promptly on SIGINT or SIGTERM, saying so.

#include "tests/levels/GameBinary.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <unistd.h>

namespace qt {
namespace {

TEST(HeadlessLimitsTest, FlagsAndScriptsOutOfReasonExitTwoWithAMessage) {
    test::TestWorld w;
    const std::string dir = w.dataDir().string();
    const std::string script = dir + "/taps.txt";
    const std::string huge = dir + "/huge.txt";
    std::filesystem::create_directory(dir + "/folder");
    std::ofstream(huge).close();
    std::filesystem::resize_file(huge, 9 << 20);
    struct Case {
        std::string args;
        std::string taps; ///< written to taps.txt first when not empty
        std::string message;
    };
    const Case cases[] = {
        {"--seconds nan", "", "--seconds takes a number of seconds from 0 to 86400, not 'nan'"},
        {"--seconds inf", "", "not 'inf'"},
        {"--seconds 1e300", "", "not '1e300'"},
        {"--frames 100000000000", "", "--frames takes a whole number from 0 to 86400000"},
        {"--taps " + dir + "/folder", "", "Cannot read tap script " + dir + "/folder: not a regular file"},
        {"--taps " + huge, "", "larger than 8388608 bytes"},
        {"--taps " + script, "1.0 tap 1e400 5\n", "line 1: x '1e400' is not a position"},
        {"--taps " + script, "1.0 tap 5 nan\n", "y 'nan' is not a position"},
        {"--taps " + script, "1e12\n", "line 1: a time beyond 86400 seconds"},
        {"--taps " + script, "nan\n", "expected a time in seconds"},
        {"--taps " + script, "1 tap 5 5 1.5\n", "finger '1.5' is not a whole number"},
        {"--taps " + script, "1 tap 5 5 0 9\n", "unexpected '9'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args + " " + c.taps);
        if (!c.taps.empty()) std::ofstream(script) << c.taps;
        const test::GameRun run = test::RunGame("--headless --scene Level1 " + c.args + " --data-dir " + dir, true);
        EXPECT_EQ(run.status, 2) << run.output;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
    }
}

TEST(HeadlessLimitsTest, AScriptOfTooManyEventsIsRefused) {
    test::TestWorld w;
    const std::string script = w.dataDir().string() + "/taps.txt";
    std::ostringstream taps;
    for (int i = 0; i < 200001; ++i) taps << i * 0.01 << " tap 10 10\n";
    std::ofstream(script) << taps.str();
    const test::GameRun run = test::RunGame("--headless --frames 1 --taps " + script, true);
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.output.find("line 200001: more than 200000 events"), std::string::npos) << run.output.substr(0, 400);
}

/// Starts the binary, lets it run for `after` once it catches `signal`, sends the signal, and waits a few seconds for it to end.
struct Stopped {
    bool ended = false;
    int status = -1;
    double seconds = 0; ///< from the signal to the end
    std::string output;
};

/// Whether a process has a handler for `signal` (the SigCgt mask of /proc/PID/status).
bool Catches(pid_t pid, int signal) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string key;
    while (status >> key) {
        if (key == "SigCgt:") {
            std::string mask;
            status >> mask;
            return (std::stoull(mask, nullptr, 16) >> (signal - 1)) & 1u;
        }
        status.ignore(1 << 12, '\n');
    }
    return false;
}

/// Whether the process runs the game binary yet.
bool IsGame(pid_t pid) {
    std::error_code error;
    const auto exe = std::filesystem::read_symlink("/proc/" + std::to_string(pid) + "/exe", error);
    return !error && exe.filename() == "quarterturn";
}

Stopped RunAndSignal(const std::string& args, int signal, const std::filesystem::path& dir, std::chrono::milliseconds after) {
    const std::string out = (dir / "out.txt").string();
    const std::string command = std::string(QT_BINARY_DIR) + "/quarterturn " + args;
    Stopped result;
    const pid_t child = fork();
    if (child == 0) {
        const int fd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ::dup2(fd, 1);
        ::execl("/bin/sh", "sh", "-c", ("exec " + command + " 2>/dev/null").c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    // A busy machine (or a sanitizer build) can take long to start: wait until the game itself (not
    // the shell before its exec, which catches SIGINT too) catches the signal, then let it run for `after`.
    const auto started = std::chrono::steady_clock::now();
    while (!(IsGame(child) && Catches(child, signal)) && std::chrono::steady_clock::now() - started < std::chrono::seconds(30))
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::this_thread::sleep_for(after);
    ::kill(child, signal);
    const auto sent = std::chrono::steady_clock::now();
    int raw = 0;
    while (std::chrono::steady_clock::now() - sent < std::chrono::seconds(10)) {
        if (::waitpid(child, &raw, WNOHANG) == child) {
            result.ended = true;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - sent).count();
    if (!result.ended) {
        ::kill(child, SIGKILL);
        ::waitpid(child, &raw, 0);
    }
    result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    std::ifstream in(out);
    result.output.assign(std::istreambuf_iterator<char>(in), {});
    return result;
}

TEST(HeadlessLimitsTest, ALongRunStopsPromptlyOnSigtermOrSigint) {
    test::TestWorld w;
    const std::string data = " --data-dir " + w.dataDir().string();
    // A day of virtual time: far longer than the test waits.
    for (int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal);
        const Stopped run = RunAndSignal("--headless --scene Level1 --seconds 86400" + data, signal, w.dataDir(), std::chrono::milliseconds(500));
        ASSERT_TRUE(run.ended) << "still running " << run.seconds << " s after the signal";
        EXPECT_LT(run.seconds, 5);
        EXPECT_EQ(run.status, 128 + signal);
        EXPECT_NE(run.output.find("{\"scene\":\"Level1\""), std::string::npos) << "the report of the frames run: " << run.output;
    }
}

TEST(HeadlessLimitsTest, ALevelCheckStopsOnSigterm) {
    test::TestWorld w;
    // No tap for ten minutes: the replay runs on for seconds of real time.
    const std::string map = (w.dataDir() / "Slow.tmj").string();
    std::ifstream in(std::filesystem::path(QT_TEST_DATA_DIR).parent_path().parent_path() / "levels" / "data" / "Sound.tmj");
    std::string text(std::istreambuf_iterator<char>(in), {});
    text.replace(text.find("\"value\": \"1.0\""), 14, "\"value\": \"599\"");
    std::ofstream(map) << text;
    const Stopped run = RunAndSignal("--check-level " + map, SIGTERM, w.dataDir(), std::chrono::milliseconds(200));
    ASSERT_TRUE(run.ended);
    EXPECT_EQ(run.status, 128 + SIGTERM);
    EXPECT_NE(run.output.find("stopped by signal 15 before the check ended"), std::string::npos) << run.output;
}

} // namespace
} // namespace qt
