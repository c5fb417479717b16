// Recording finished levels: best of per level, the highest level and the unlock flag, what is
// saved and when, the upload's log line, and the map scene's "Pass a level".

#include "app/GameScenes.h"
#include "core/Helper.h"
#include "core/Settings.h"
#include "core/UserData.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "play/MapManager.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace qt {
namespace {

// Feeds finished levels and scene loads to MapManager and compares the UserData record in memory
// with the copy written to the test's data directory. Both managers are reached through their
// Instance() calls, so the fixture overwrites the shared record before each test instead of making
// its own. A test puts a highest level and stored entries into that record, names the level under
// way in currentLevelPlayed, then calls FinishLevel. The results are read back from the entries,
// the highest level, the unlock flag, the saved file and the log.
class MapManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The member is a reference, so this assignment overwrites the singleton's contents in
        // place and drops what an earlier test left there.
        user = UserData();
        user.Reset();
    }

    /// The record as the file holds it.
    UserData Saved() const {
        // Loading into a separate object keeps a change that reached only memory from passing as
        // saved. EXPECT is used because gtest's ASSERT macros cannot be used in a function that
        // returns a value.
        UserData saved;
        EXPECT_TRUE(Helper::Load(UserData::UserDataFile, saved));
        return saved;
    }
    // Tells only that the file exists, so a test that saves more than once must remove it first.
    bool WasSaved() const { return std::filesystem::exists(w.dataDir() / UserData::UserDataFile); }

    // Members are initialised in this order, so the world exists before MapManager::Instance() is
    // called.
    test::TestWorld w;
    UserData& user = UserData::Instance();
    MapManager& maps = *MapManager::Instance();
};

TEST_F(MapManagerTest, ALevelSceneStartsWithTheStarsStoredForIt) {
    struct Case {
        const char* name;
        std::vector<LevelEntry> stored;
        int stars;
    };
    LevelEntry unreadable(3, 900, 1);
    // Replaces the star count of 1 with text that is no number, so the expected 0 can come neither
    // from the constructor's value nor from the leftover 3.
    unreadable.Set(Settings::MapStarKey, std::string("two"));
    const Case cases[] = {
        {"two stars stored", {LevelEntry(2, 500, 3), LevelEntry(3, 800, 2)}, 2},
        {"no entry yet", {LevelEntry(2, 500, 3)}, 0},
        {"stars that do not read", {unreadable}, 0},
    };
    GameScenes::Register(w.world());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        user.SetMapsData(c.stored);
        // No case expects 3, so a load that leaves the field alone fails in each of them.
        maps.currentLevelStar = 3; // left by an earlier level
        ASSERT_TRUE(w.world().LoadSceneImmediate(w.world().SceneByName("Level3").buildIndex));
        w.Frames(1);
        EXPECT_EQ(maps.currentLevelPlayed, 3);
        EXPECT_EQ(maps.currentLevelStar, c.stars);
    }
}

TEST_F(MapManagerTest, FirstFinishAppendsRaisesTheHighestLevelAndSaves) {
    user.SetHightestLevel(6);
    user.SetMapsData({LevelEntry(6, 700, 1)});
    maps.currentLevelPlayed = 7;
    // Without a third argument the level comes from currentLevelPlayed; 7 is above the stored 6,
    // so the highest level rises and the unlock flag is set.
    maps.FinishLevel(5000, 2);

    const std::vector<LevelEntry> expected = {LevelEntry(6, 700, 1), LevelEntry(7, 5000, 2)};
    EXPECT_EQ(user.MapsData(), expected);
    EXPECT_EQ(user.HightestLevel(), 7);
    EXPECT_TRUE(maps.isNewLevelUnlock);
    EXPECT_TRUE(maps.CheckLevel(7));
    // The saved record survives a reload, order of entries included.
    UserData saved = Saved();
    EXPECT_EQ(saved.MapsData(), expected);
    EXPECT_EQ(saved.HightestLevel(), 7);
}

TEST_F(MapManagerTest, ReplayKeepsTheBestScoreInPlace) {
    struct Case {
        int score, star;
        LevelEntry stored;
        bool saved;
    };
    // A strictly higher score replaces the entry, stars included, even fewer of them.
    const Case cases[] = {
        {9000, 1, LevelEntry(3, 9000, 1), true},
        {8000, 3, LevelEntry(3, 8000, 3), false},
        {8000, 1, LevelEntry(3, 8000, 3), false},
        {100, 3, LevelEntry(3, 8000, 3), false},
    };
    for (const Case& c : cases) {
        // Without this, the file saved by the 9000 case would still be there and make the later
        // cases look saved.
        std::filesystem::remove(w.dataDir() / UserData::UserDataFile);
        user.SetHightestLevel(5);
        // Level 3 stands in the middle of an unsorted list, so replacing in place, appending and
        // sorting would each give a different result.
        user.SetMapsData({LevelEntry(1, 10, 1), LevelEntry(3, 8000, 3), LevelEntry(2, 20, 2)});
        // Set beforehand so that the false expected below shows FinishLevel clearing it on a
        // replay.
        maps.isNewLevelUnlock = true;
        maps.currentLevelPlayed = 3;
        test::LogCapture log;
        maps.FinishLevel(c.score, c.star);

        const std::vector<LevelEntry> expected = {LevelEntry(1, 10, 1), c.stored, LevelEntry(2, 20, 2)};
        EXPECT_EQ(user.MapsData(), expected) << c.score;
        EXPECT_EQ(WasSaved(), c.saved) << c.score;
        if (c.saved) {
            EXPECT_EQ(Saved().MapsData(), expected);
        }
        EXPECT_EQ(user.HightestLevel(), 5);
        EXPECT_FALSE(maps.isNewLevelUnlock) << c.score;
        // Uploaded either way; offline the reply is missing.
        EXPECT_TRUE(log.Contains("User not login")) << c.score;
    }
}

TEST_F(MapManagerTest, AnEarlierLevelWithoutEntryLeavesTheHighestLevelAndTheFlagAlone) {
    // Both values are tried, since one alone could not tell an untouched flag from one set to that
    // value.
    for (bool unlockFlag : {false, true}) {
        user.SetHightestLevel(26);
        user.SetMapsData({});
        maps.isNewLevelUnlock = unlockFlag;
        // The third argument also becomes currentLevelPlayed. Level 20 is below 26, so only an
        // entry is added, and it is saved even with zero score and stars.
        maps.FinishLevel(0, 0, 20); // a chapter unlock skipping level 20
        EXPECT_EQ(maps.currentLevelPlayed, 20);
        EXPECT_EQ(user.MapsData(), std::vector<LevelEntry>{LevelEntry(20, 0, 0)});
        EXPECT_EQ(user.HightestLevel(), 26);
        EXPECT_EQ(maps.isNewLevelUnlock, unlockFlag);
        EXPECT_EQ(Saved().MapsData(), user.MapsData());
    }
}

TEST_F(MapManagerTest, EntriesFromTheServerMatchThroughTheirText) {
    LevelEntry fromServer;
    fromServer.Set("level_id", std::string("4"));
    fromServer.Set("score", std::string("1200"));
    fromServer.Set("star", std::int64_t{2});
    LevelEntry damaged;
    damaged.Set("level_id", std::int64_t{5});
    damaged.Set("score", std::string("lots"));
    user.SetMapsData({fromServer, damaged});
    EXPECT_TRUE(maps.CheckLevel(4));
    // The level counts as recorded by its id alone, although its score does not read and it has no
    // star field.
    EXPECT_TRUE(maps.CheckLevel(5));
    EXPECT_FALSE(maps.CheckLevel(6));

    maps.currentLevelPlayed = 4;
    // 1000 is below the stored text "1200", so the entry stays as the server sent it, even with
    // more stars offered. The 1201 below beats it by one point and replaces it.
    maps.FinishLevel(1000, 3);
    EXPECT_EQ(user.MapsData()[0], fromServer);
    maps.FinishLevel(1201, 3);
    EXPECT_EQ(user.MapsData()[0], LevelEntry(4, 1201, 3));
    EXPECT_EQ(user.MapsData().size(), 2u);

    // A score that does not read is replaced by the new result, with a log line.
    test::LogCapture log;
    maps.currentLevelPlayed = 5;
    maps.FinishLevel(10, 1);
    EXPECT_EQ(user.MapsData()[1], LevelEntry(5, 10, 1));
    EXPECT_TRUE(log.Contains("unreadable score"));
}

TEST_F(MapManagerTest, AFinishWithoutALevelUnderWayRecordsNothing) {
    for (int level : {-1, 0}) {
        test::LogCapture log;
        maps.currentLevelPlayed = level;
        maps.FinishLevel(5000, 2);
        // Passing the level explicitly must be refused just as taking it from currentLevelPlayed
        // is.
        maps.FinishLevel(5000, 2, level);
        EXPECT_TRUE(user.MapsData().empty()) << level;
        EXPECT_EQ(user.HightestLevel(), 0);
        EXPECT_FALSE(maps.isNewLevelUnlock);
        EXPECT_FALSE(WasSaved());
        EXPECT_TRUE(log.Contains("without a level under way")) << level;
    }
}

TEST_F(MapManagerTest, TheMapSceneAfterANewUnlockLogsPassALevel) {
    w.world().AddScene("Level7", [](const Scene&) {});
    w.world().AddScene("MapSelect", [](const Scene&) {});
    w.world().LoadSceneImmediate(0);
    MapManager* manager = MapManager::Instance();
    // Each call has its own capture, so a line logged by an earlier load cannot count. The frame
    // lets the requested load happen before the log is read.
    auto loadsLog = [&](const char* scene) {
        test::LogCapture log;
        w.world().LoadScene(scene);
        w.Frames(1);
        return log.Contains("Pass a level");
    };
    EXPECT_FALSE(loadsLog("MapSelect")); // nothing finished yet

    user.SetHightestLevel(6);
    manager->currentLevelPlayed = 7;
    manager->FinishLevel(5000, 2);
    // Loading a level scene neither logs nor uses up the flag, since the map scene loaded next
    // still finds it.
    EXPECT_FALSE(loadsLog("Level7"));
    EXPECT_TRUE(loadsLog("MapSelect"));
    // The manager survived both loads.
    EXPECT_EQ(MapManager::Instance(), manager);
    // With the flag lowered by hand the same scene stays silent, so the line depends on the flag
    // and not on the highest level.
    manager->isNewLevelUnlock = false;
    EXPECT_FALSE(loadsLog("MapSelect"));
}

} // namespace
} // namespace qt
