// The game binary run headless, as tools and players' scripts run it.

#include "app/GameScenes.h"
#include "app/LevelScenes.h"
#include "engine/SceneManager.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <array>
#include <cstdio>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>
#include <sys/wait.h>

namespace qt {
namespace {

struct GameRun {
    int status;
    std::string output;
};

// Runs the game binary through a shell, so `args` is split at spaces and a path in it must not
// need quoting. Standard error is dropped, which leaves only the program's standard output to be
// parsed as JSON.
GameRun RunGame(const std::string& args) {
    std::string command = std::string(QT_BINARY_DIR) + "/quarterturn " + args + " 2>/dev/null";
    GameRun run{-1, ""};
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    std::array<char, 4096> buffer;
    while (fgets(buffer.data(), buffer.size(), pipe)) run.output += buffer.data();
    int raw = pclose(pipe);
    // The status is -1 when the pipe could not be opened or the command did not exit normally, so
    // it can match neither of the exit codes expected below, 0 and 2.
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return run;
}

TEST(BootTest, TheBootSceneLoadsIndexOneAfterHalfASecond) {
    test::TestWorld w;
    GameScenes::Register(w.world());
    w.world().LoadSceneImmediate(0);
    // The two checks, at 0.45 s and 0.55 s, bracket the half second with 0.05 s to spare on either
    // side.
    w.Seconds(0.45);
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, 0);
    w.Seconds(0.1);
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, 1);
}

TEST(BinaryTest, AHeadlessRunPrintsOneJsonLine) {
    test::TestWorld w;
    GameRun run = RunGame("--headless --frames 60 --data-dir " + w.dataDir().string());
    ASSERT_EQ(run.status, 0);
    // With exceptions switched off, malformed output gives a discarded value instead of a throw.
    // The object check then fails and shows the raw output.
    auto line = nlohmann::json::parse(run.output, nullptr, false);
    ASSERT_TRUE(line.is_object()) << run.output;
    EXPECT_EQ(line["scene"], "Play");
    EXPECT_EQ(line["frames"], 60);
    EXPECT_EQ(line["popups"], nlohmann::json::array());
}

TEST(BinaryTest, ALevelPlaysItsStoredSolution) {
    test::TestWorld w;
    GameRun run = RunGame("--headless --scene Level1 --solution --seconds 60 --data-dir " + w.dataDir().string());
    ASSERT_EQ(run.status, 0);
    auto line = nlohmann::json::parse(run.output, nullptr, false);
    ASSERT_TRUE(line.is_object()) << run.output;
    EXPECT_EQ(line["completed"], true);
    EXPECT_GE(line["stars"].get<int>(), 1);
    EXPECT_EQ(line["popups"], nlohmann::json::array({"MenuFinishLevel"})) << "the won level's finish popup is open";
}

// A level's stored taps given as a tap script: a fresh record meets level 1's prompts, which stop the
// snake and take taps, so only a player who has had every lesson finishes on those taps.
TEST(BinaryTest, StoredTapsAsAScriptFinishTheLevelOnlyForAPlayerWhoHasHadEveryLesson) {
    struct Case {
        const char* flags;
        bool completed;
    };
    const std::optional<std::string> solution = LevelScenes::Solution("Level1");
    ASSERT_TRUE(solution);
    for (const Case& c : {Case{"--lessons-done", true}, Case{"", false}}) {
        test::TestWorld w;
        const std::string taps = (w.dataDir() / "level1.taps").string();
        // The temporary stream is destroyed at the end of this statement, so the script is flushed
        // and closed before the binary opens it.
        std::ofstream(taps) << *solution << "\n";
        GameRun run = RunGame("--headless --scene Level1 --seconds 60 --taps " + taps + " " + c.flags + " --data-dir " +
                              w.dataDir().string());
        ASSERT_EQ(run.status, 0) << c.flags;
        auto line = nlohmann::json::parse(run.output, nullptr, false);
        ASSERT_TRUE(line.is_object()) << run.output;
        EXPECT_EQ(line["completed"], c.completed) << "flags: '" << c.flags << "'";
    }
}

TEST(BinaryTest, BadInputExitsNonZero) {
    test::TestWorld w;
    std::string taps = (w.dataDir() / "broken.taps").string();
    std::ofstream(taps) << "1.0 wiggle\n";
    // `--data-dir` is appended to each case, so the bare `--frames` is followed by that word and
    // not by a number. The other cases cover an unknown scene name and index, an unknown flag, a
    // malformed and an absent tap script, and a solution asked of the Play scene.
    for (const std::string& args : std::vector<std::string>{"--headless --scene NoSuchScene", "--headless --scene 99", "--frames", "--nonsense",
                                    "--headless --taps " + taps, "--headless --taps /no/such/file",
                                                            "--headless --scene Play --solution"})
        EXPECT_EQ(RunGame(args + " --data-dir " + w.dataDir().string()).status, 2) << args;
}

} // namespace
} // namespace qt
