// quarterturn-record run as its own process: dump and write round trips, defaults for missing keys,
// and clear failures for bad input.

#include "SaveFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <fstream>
#include <sys/wait.h>

namespace qt {
namespace {

using test::SaveFolder;
using Json = nlohmann::json;

// An exitCode of -1 means the process did not exit normally. The tool's own codes come from
// WEXITSTATUS, which gives 0 to 255, so the two cannot be confused.
struct ToolRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

std::string Slurp(const std::string& path) {
    std::ifstream in(path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Every test gets its own fixture object and so its own folder. Within one test the folder stays,
// which lets a second Tool call dump what the first one wrote.
class RecordTool : public ::testing::Test {
protected:
    void SetUp() override {
        // The fatal failure in SetUp keeps the test body from running, so a missing binary shows
        // up as this message and not as a row of odd exit codes.
        if (!std::filesystem::exists(tool_)) GTEST_FAIL() << "build quarterturn-record first: " << tool_;
    }

    // Runs the tool through the shell, with its three standard streams tied to files in the test's
    // folder. `arguments` is pasted into the command as it stands, so callers put their own single
    // quotes around paths.
    ToolRun Tool(const std::string& arguments, const std::string& input = "") {
        // The temporary stream closes at the end of this statement, so the input is on disk before
        // the shell opens it. With no input given the tool reads an empty file and does not wait
        // on the terminal.
        std::ofstream(folder_.File("stdin")) << input;
        // Output and errors go to separate files, so that `out` can be parsed as JSON without
        // messages mixed in.
        std::string command = "'" + tool_ + "' " + arguments + " < '" + folder_.File("stdin") + "' > '" +
                              folder_.File("stdout") + "' 2> '" + folder_.File("stderr") + "'";
        int status = std::system(command.c_str());
        ToolRun run;
        // std::system returns a wait status and not the exit code itself: on Linux an exit code of
        // 2 arrives as 512. A child killed by a signal has no exit code and gives -1.
        run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        run.out = Slurp(folder_.File("stdout"));
        run.err = Slurp(folder_.File("stderr"));
        return run;
    }

    std::string File(const std::string& name) { return folder_.File(name); }

    SaveFolder folder_;
    const std::string tool_ = QT_BINARY_DIR "/quarterturn-record";
};

// Holds all 29 keys of a dumped record. The two MapsData entries mix numbers and numeric strings
// on purpose, since the round trip must keep "12000" a string and 900 a number. The seconds end in
// .125, which a double holds exactly, so they can be compared for equality.
const char* const FullRecordJson = R"({
  "IsFBLogin": true, "AccessToken": "secret", "Username": "Ann", "AvatarUrl": "http://a.invalid/p.png",
  "Energy": 3, "Scoin": -20, "UsedScoin": 120, "EarnScoin": 100,
  "SkinPurchasedIndexList": [0, 7, 3, 1], "SelectedSkinIndex": 7, "BGMOn": false, "SFXOn": true,
  "EnergyStartSeconds": 1712345678.125, "HightestLevel": 2,
  "MapsData": [{"level_id": 2, "score": 900, "star": 1}, {"level_id": "1", "score": "12000", "star": 3}],
  "WasPlayedTutorial": false, "WasShowDied": true, "CompleteBeginTutorial": true,
  "CompleteTutorialPhase1": true, "CompleteTutorialPhase1_2": false, "CompleteTutorialPhase2": true,
  "CompleteTutorialPhase3": false, "CompleteTutorialPhase4": true, "CompleteTutorialPhase5": false,
  "CompleteToolkitTutorial": true, "FoodEat": 40, "ReverseFoodEat": 5, "ShieldEat": 2, "Died": 9
})";

TEST_F(RecordTool, WriteThenDumpKeepsEveryFieldButTheToken) {
    ToolRun write = Tool("write '" + File("user.data") + "'", FullRecordJson);
    ASSERT_EQ(write.exitCode, 0) << write.err;
    ToolRun dump = Tool("dump '" + File("user.data") + "'");
    ASSERT_EQ(dump.exitCode, 0) << dump.err;
    Json expected = Json::parse(FullRecordJson);
    // The key stays in the dump with an empty value; it is not left out.
    expected["AccessToken"] = "";
    Json got = Json::parse(dump.out);
    // Json objects compare without regard to key order, which is why the order is checked on the
    // raw text below.
    EXPECT_EQ(got, expected);
    // Keys come out in the order of the record.
    EXPECT_LT(dump.out.find("\"IsFBLogin\""), dump.out.find("\"AccessToken\""));
    EXPECT_LT(dump.out.find("\"MapsData\""), dump.out.find("\"Died\""));
}

TEST_F(RecordTool, MissingKeysTakeTheDefaultsOfAFreshRecord) {
    ASSERT_EQ(Tool("write '" + File("user.data") + "'", R"({"Died": 4})").exitCode, 0);
    Json got = Json::parse(Tool("dump '" + File("user.data") + "'").out);
    EXPECT_EQ(got["Died"], 4);
    EXPECT_EQ(got["Energy"], 10);
    EXPECT_EQ(got["SkinPurchasedIndexList"], Json::array({0}));
    EXPECT_EQ(got["BGMOn"], true);
    EXPECT_EQ(got["WasPlayedTutorial"], true);
    EXPECT_EQ(got["MapsData"], Json::array());
    // Checked against the full key count, so a key that vanished from the dump is noticed even
    // when no line above reads it.
    EXPECT_EQ(got.size(), 29u);
}

TEST_F(RecordTool, DumpsAndWritesTheFriendCache) {
    ToolRun write = Tool("write '" + File("friend.data") + "'", R"({"_strCoinInvitedFriends": "a,,b", "_strManaInvitedFriends": "m"})");
    ASSERT_EQ(write.exitCode, 0) << write.err;
    Json got = Json::parse(Tool("dump '" + File("friend.data") + "'").out);
    EXPECT_EQ(got["_version"], 1);
    // The empty piece between the two commas of "a,,b" is dropped, so the text comes back as "a,b"
    // and the list has two names, not three.
    EXPECT_EQ(got["_strCoinInvitedFriends"], "a,b");
    EXPECT_EQ(got["_coinInvitedFriends"], Json::array({"a", "b"}));
    EXPECT_EQ(got["_manaInvitedFriends"], Json::array({"m"}));
}

TEST_F(RecordTool, DumpsARecordWrittenByTheDotNetFormatter) {
    ToolRun dump = Tool("dump '" QT_TEST_DATA_DIR "/formatter-user.data'");
    ASSERT_EQ(dump.exitCode, 0) << dump.err;
    Json got = Json::parse(dump.out);
    EXPECT_EQ(got["Username"], "Bo");
    EXPECT_EQ(got["MapsData"][3], Json::parse(R"({"star": "2", "level_id": "4", "score": 4500})"));
}

TEST_F(RecordTool, BadInputGivesAClearErrorAndAFailingExit) {
    // Two kinds of bad file: the first is reported with the byte where reading broke off, the
    // second is not taken for a stream at all.
    SaveFolder::Write(File("damaged.data"), {0, 1, 0, 0, 0});
    SaveFolder::Write(File("text.data"), {'h', 'i'});
    struct Case {
        std::string arguments;
        std::string input;
        int exitCode;
        const char* message;
    };
    // Every failing write aims at the same file, so the single check after the loop covers them
    // all.
    const std::string target = "write '" + File("out.data") + "'";
    // Exit code 1 stands for bad input or an unreadable file, 2 for a wrong command line. The
    // number 4294967296 is 2^32 and would turn into 0 if it were cut to 32 bits, so it must be
    // refused and not stored.
    const Case cases[] = {
        {target, "{bad", 1, "not valid JSON"},
        {target, "[1, 2]", 1, "one JSON object"},
        {target, R"({"Energy": "ten"})", 1, "Energy must be a 32-bit integer"},
        {target, R"({"Died": 4294967296})", 1, "Died must be a 32-bit integer"},
        {target, R"({"Enrgy": 3})", 1, "unknown key \"Enrgy\""},
        {target, R"({"BGMOn": 1})", 1, "BGMOn must be true or false"},
        {target, R"({"MapsData": [1]})", 1, "MapsData must be an array of objects"},
        {target, R"({"MapsData": [{"score": [1]}]})", 1, "MapsData.score must be a number"},
        {target, R"({"SkinPurchasedIndexList": [1.5]})", 1, "SkinPurchasedIndexList element must be"},
        {"dump '" + File("damaged.data") + "'", "", 1, "damaged at byte"},
        {"dump '" + File("text.data") + "'", "", 1, "not an MS-NRBF stream"},
        {"dump '" + File("missing.data") + "'", "", 1, "cannot open"},
        {"dump", "", 2, "usage"},
        {"frobnicate x", "", 2, "usage"},
    };
    for (const Case& c : cases) {
        ToolRun run = Tool(c.arguments, c.input);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.arguments << " <<< " << c.input;
        EXPECT_THAT(run.err, ::testing::HasSubstr(c.message)) << c.arguments << " <<< " << c.input;
    }
    EXPECT_FALSE(std::filesystem::exists(File("out.data")));
}

} // namespace
} // namespace qt
