// The friend cache: packed form, one list per id, its two writes, and what is read back.

#include "core/FriendData.h"
#include "core/Helper.h"
#include "SaveFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>

namespace qt {
namespace {

using test::SaveFolder;
using ::testing::ElementsAre;
using Ids = std::vector<std::string>;

// Unpacking drops empty pieces but does not trim: " a , b" keeps its spaces. Packing no ids gives
// the empty text, which unpacks to no ids again.
TEST(FriendData, PacksWithCommasAndUnpacksWithoutEmptyPieces) {
    EXPECT_EQ(FriendData::Pack({"a", "b"}), "a,b");
    EXPECT_EQ(FriendData::Pack({}), "");
    EXPECT_EQ(FriendData::Pack({"solo"}), "solo");
    const std::pair<const char*, Ids> unpack[] = {
        {"a,,b,", {"a", "b"}}, {"", {}}, {",,", {}}, {",a", {"a"}}, {" a , b", {" a ", " b"}}, {"x", {"x"}},
    };
    for (const auto& [packed, ids] : unpack) EXPECT_EQ(FriendData::Unpack(packed), ids) << '"' << packed << '"';
}

// Adding checks both lists, and removing looks only in the list it is named for. The returned flag
// tells whether anything changed.
TEST(FriendData, AnIdIsInAtMostOneList) {
    FriendData data;
    EXPECT_TRUE(data.AddCoinInvitedFriend("u1"));
    EXPECT_FALSE(data.AddManaInvitedFriend("u1"));
    EXPECT_FALSE(data.AddCoinInvitedFriend("u1"));
    EXPECT_TRUE(data.AddManaInvitedFriend("u2"));
    EXPECT_THAT(data.CoinInvitedFriends(), ElementsAre("u1"));
    EXPECT_THAT(data.ManaInvitedFriends(), ElementsAre("u2"));
    EXPECT_TRUE(data.RemoveCoinInvitedFriend("u1"));
    EXPECT_FALSE(data.RemoveCoinInvitedFriend("u1"));
    EXPECT_FALSE(data.RemoveManaInvitedFriend("u1"));
    // Once u1 has left the coin list it may join the other one, and it goes to the end, after u2.
    EXPECT_TRUE(data.AddManaInvitedFriend("u1"));
    EXPECT_THAT(data.ManaInvitedFriends(), ElementsAre("u2", "u1"));
}

// Save does two things besides writing: it packs both lists into their strings, which is what
// ToString shows here, and it clears the dirty mark.
TEST(FriendData, SavePacksTheListsAndAlwaysWrites) {
    SaveFolder folder;
    FriendData data;
    data.AddCoinInvitedFriend("a");
    data.AddCoinInvitedFriend("b");
    data.AddManaInvitedFriend("m");
    ASSERT_TRUE(data.Save());
    EXPECT_FALSE(data.IsDirty());
    EXPECT_EQ(data.ToString(), "Coin:a,b Mana:m");

    // With the file removed and nothing changed, only an unconditional write can bring it back.
    std::filesystem::remove(folder.File("friend.data"));
    ASSERT_TRUE(data.Save()); // clean, still written
    EXPECT_TRUE(std::filesystem::exists(folder.File("friend.data")));
}

TEST(FriendData, SaveIfDirtyWritesOnlyAfterAChange) {
    SaveFolder folder;
    FriendData data;
    // Having nothing to write counts as success: the result is true though no file appears. A
    // caller therefore can't take true to mean that a file exists.
    EXPECT_TRUE(data.SaveIfDirty());
    EXPECT_FALSE(std::filesystem::exists(folder.File("friend.data")));
    data.AddManaInvitedFriend("m");
    EXPECT_TRUE(data.SaveIfDirty());
    EXPECT_FALSE(data.IsDirty());
    EXPECT_TRUE(std::filesystem::exists(folder.File("friend.data")));
}

// The lists and the packed strings can differ. Loading rebuilds the lists from the strings, so an
// id that was added but not packed is lost.
TEST(FriendData, OnlyThePackedStringsAreReadBack) {
    SaveFolder folder;
    FriendData data;
    data.AddCoinInvitedFriend("a");
    data.AddManaInvitedFriend("m");
    ASSERT_TRUE(data.Save());
    data.AddCoinInvitedFriend("not-packed"); // in the list, not in the packed string
    // Helper::Save writes the object as it stands, without the packing that FriendData::Save does
    // first. The file thus still says "a" for the coin list, although the list in memory holds two
    // ids.
    ASSERT_TRUE(Helper::Save(data, FriendData::FileName));
    // Instance() is state of the whole process, so it is loaded in the child that EXPECT_EXIT
    // starts. There it reads this test's folder, and the test process keeps its own state. The
    // verdict comes back as the exit code, because a failed expectation in the child would not
    // reach the parent.
    auto child = [&] {
        Application::SetPersistentDataPath(folder.path().string());
        const FriendData& loaded = FriendData::Instance();
        bool ok = loaded.CoinInvitedFriends() == Ids{"a"} && loaded.ManaInvitedFriends() == Ids{"m"} &&
                  loaded.Version() == 1 && !loaded.IsDirty();
        std::exit(ok ? 0 : 1);
    };
    EXPECT_EXIT(child(), ::testing::ExitedWithCode(0), "");
}

TEST(FriendData, ReadsAFileWrittenByTheDotNetFormatter) {
    FriendData data;
    // The stored file is read straight into an object by its path, with no save folder involved.
    // The last check shows that loading also unpacks the strings into the lists.
    ASSERT_TRUE(Helper::LoadFromPath(QT_TEST_DATA_DIR "/formatter-friend.data", data));
    EXPECT_EQ(data.StrCoinInvitedFriends(), "u1,u2");
    EXPECT_EQ(data.StrManaInvitedFriends(), "u3");
    EXPECT_THAT(data.CoinInvitedFriends(), ElementsAre("u1", "u2"));
}

TEST(FriendData, CheckCallsBackWithNoNameOnlyForAnEmptyList) {
    FriendData data;
    int calls = 0;
    // It starts with a value so that a callback that passes no name can be told from a callback
    // that never ran.
    std::optional<std::string> name = "unset";
    data.CheckCoinInvitedFriend([&](std::optional<std::string> n) { ++calls, name = n; });
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(name, std::nullopt);
    data.AddManaInvitedFriend("m");
    // With a friend in the list, the call returns without having called back, so the count stays
    // at 1.
    data.CheckManaInvitedFriend([&](std::optional<std::string>) { ++calls; });
    EXPECT_EQ(calls, 1);
}

TEST(FriendData, ResetEmptiesEverythingAndMarksDirty) {
    FriendData data;
    data.AddCoinInvitedFriend("a");
    // Packing first gives the strings content; otherwise the ToString check would pass even if
    // Reset cleared the lists alone.
    data.PackLists();
    data.Reset();
    EXPECT_TRUE(data.IsDirty());
    EXPECT_TRUE(data.CoinInvitedFriends().empty());
    EXPECT_EQ(data.ToString(), "Coin: Mana:");
}

} // namespace
} // namespace qt
