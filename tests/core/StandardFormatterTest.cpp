// The files this game writes, read back by the .NET binary formatter itself (Mono's, where Mono is
// installed; skipped otherwise). The reverse direction is covered by the formatter-written fixtures.

#include "core/FriendData.h"
#include "core/Helper.h"
#include "RecordSamples.h"
#include "SaveFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sys/wait.h>

namespace qt {
namespace {

using test::SaveFolder;

class StandardFormatter : public ::testing::Test {
protected:
    // Builds the reading program once for the whole suite. An empty program_ is the sign that it
    // cannot be used, and SetUp skips each test on it.
    static void SetUpTestSuite() {
        // `command -v` fails when a program is not on the path. Returning here leaves program_
        // empty.
        if (std::system("command -v mcs >/dev/null 2>&1 && command -v mono >/dev/null 2>&1") != 0) return;
        program_ = folder_->File("Quarterturn.exe");
        std::string build = "mcs -nologo -out:'" + program_ + "' '" QT_TEST_DATA_DIR "/StandardFormatter.cs' >'" +
                            folder_->File("mcs.log") + "' 2>&1";
        if (std::system(build.c_str()) != 0) program_.clear();
    }
    // The folder holds the built program, so it has to outlive every test and is deleted only
    // here.
    static void TearDownTestSuite() {
        delete folder_;
        folder_ = nullptr;
    }

    void SetUp() override {
        if (program_.empty()) GTEST_SKIP() << "Mono (mcs, mono) is not installed";
    }

    // Runs the program on `file` and returns its output by lines. Error output is merged in, so
    // when the run fails the expectation prints what Mono said.
    static std::vector<std::string> Read(const std::string& file) {
        std::string out = folder_->File("mono.out");
        std::string command = "mono '" + program_ + "' read '" + file + "' > '" + out + "' 2>&1";
        int status = std::system(command.c_str());
        std::vector<std::string> lines;
        std::ifstream in(out);
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << ::testing::PrintToString(lines);
        return lines;
    }

    static SaveFolder* folder_;
    static std::string program_;
};

// Created during static initialisation, before any test runs, so SetUpTestSuite can already use
// it. Its constructor sets the data path at that early point, and a SaveFolder made later by
// another test replaces it.
SaveFolder* StandardFormatter::folder_ = new SaveFolder;
std::string StandardFormatter::program_;

TEST_F(StandardFormatter, ReadsTheRecordThisGameWrites) {
    const std::string file = folder_->File("user.data");
    // An explicit path makes this independent of the current data path.
    ASSERT_TRUE(Helper::SaveToPath(test::FullRecord(), file));
    // The suffix after a value is its .NET type. Entry 2 must keep String and Int64 where its
    // neighbours have Int32, and the skin list must keep its unsorted order. The space after \x87
    // also ends that hex escape.
    EXPECT_THAT(Read(file), ::testing::ElementsAre(
                                "IsFBLogin=True", "AccessToken=:String",
                                "Username=\xE5\xB0\x8F\xE8\x9B\x87 player:String",
                                "AvatarUrl=https://example.invalid/p.png:String", "Energy=7", "Scoin=-40",
                                "UsedScoin=140", "EarnScoin=100",
                                "SkinPurchasedIndexList=0:Int32 5:Int32 2:Int32 9:Int32 1:Int32 ",
                                "SelectedSkinIndex=9", "BGMOn=False", "SFXOn=False",
                                "EnergyStartSeconds=1712345678.125", "HightestLevel=3",
                                "MapsData=3:Int32 12000:Int32 3:Int32", "MapsData=2:String 4500:Int64 1:String",
                                "MapsData=1:Int32 800:Int32 2:Int32", "WasPlayedTutorial=False",
                                "Flags=TrueTrueTrueFalseTrueFalseTrueFalseTrue", "Counts=321 12 4 77"));
}

TEST_F(StandardFormatter, ReadsTheFriendCacheThisGameWrites) {
    // Save goes through the data path, which may still point at the removed folder of an earlier
    // test, so it is set back to the suite's folder.
    Application::SetPersistentDataPath(folder_->path().string());
    FriendData friends;
    friends.AddCoinInvitedFriend("u1");
    friends.AddCoinInvitedFriend("u2");
    friends.AddManaInvitedFriend("u3");
    ASSERT_TRUE(friends.Save());
    // The last line counts the entries of both lists, which the file holds beside the joined
    // texts; the two forms have to agree.
    EXPECT_THAT(Read(folder_->File("friend.data")),
                ::testing::ElementsAre("Version=1", "Coin=u1,u2", "Mana=u3", "Lists=2 1"));
}

} // namespace
} // namespace qt
