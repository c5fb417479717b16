// The whole road of a new player past the opening tutorial, twice, through the real scenes and popups: boot, the main menu's
// Play, the map, level 1's button, the play popup, the level played with its stored solution, the
// finish popup, back on the map, where level 2 is unlocked and pressed by itself, and round again.
// At the end the record holds both results and the coins they gave, and the map shows them.

#include "app/GameScenes.h"
#include "app/LevelScenes.h"
#include "core/Common.h"
#include "core/LevelEntry.h"
#include "core/Settings.h"
#include "engine/SceneManager.h"
#include "engine/backend/HeadlessBackend.h"
#include "engine/ui/Text.h"
#include "tests/meta/MapScene.h"
#include "tutorial/LevelLesson.h"

#include <gtest/gtest.h>

#include <functional>

namespace qt {
namespace {

class RoadTest : public ::testing::Test {
protected:
    /// Runs frames until `done` holds, for at most `seconds`.
    bool RunUntil(const std::function<bool()>& done, double seconds) {
        for (double t = 0; t < seconds && !done(); t += test::TestWorld::kFrame) w.Frames(1);
        return done();
    }
    bool InScene(const std::string& name) {
        return RunUntil([&] { return SceneManager::GetActiveScene().name == name; }, 3);
    }
    /// A tap where a world point shows on the screen.
    void TapWorld(Vector2 world) {
        const Vector2 at = test::MapScene::OnScreen(world);
        w.world().input().PressTouch(0, at);
        w.Frames(1);
        w.world().input().ReleaseTouch(0, at);
        w.Frames(1);
    }
    /// The level's stored taps, timed from its first frame, until it is won.
    void PlaySolution(int level) {
        std::string error;
        auto taps = ParseTapScript(*LevelScenes::Solution(Settings::LevelScene + std::to_string(level)), error);
        ASSERT_TRUE(taps) << error;
        const double start = w.world().time().realtime;
        for (const ScriptedInput& tap : *taps) {
            while (w.world().time().realtime - start < tap.time) w.Frames(1);
            w.world().input().PressTouch(0, tap.position);
            w.world().input().ReleaseTouch(0, tap.position);
        }
        ASSERT_TRUE(RunUntil([] { return Common::ShareInstance()->isMapCompleted; }, 30));
    }

    test::TestWorld w;
};

TEST_F(RoadTest, LevelsOneAndTwoFromAFreshRecord) {
    UserData::Instance() = UserData();
    UserData::Instance().Reset();
    UserData::Instance().SetCompleteBeginTutorial(true); // the opening tutorial is a road of its own
    LevelLesson::CompleteAll();                          // and so are the lessons: the stored taps know of no prompt
    GameScenes::Register(w.world());
    ASSERT_TRUE(w.world().LoadSceneImmediate(0));
    ASSERT_TRUE(InScene("Play"));
    w.Seconds(0.6);
    test::PressOn(w, GameObject::Find("PlayButton"));
    ASSERT_TRUE(InScene(Settings::MapSelectScene));
    w.Seconds(0.6);

    PopupManager* popups = PopupManager::Instance();
    auto* map = FindObjectOfType<MapSelectionController>();
    TapWorld(map->MapButtonOf(1)->transform()->position());

    int coins = 0, stars[3] = {};
    for (int level = 1; level <= 2; ++level) {
        SCOPED_TRACE("Level" + std::to_string(level));
        // Level 1 was pressed by the player, level 2 by the map after level 1's win.
        ASSERT_TRUE(RunUntil([&] { return popups->popupPlayLevel->activeSelf() && popups->GetCurrentLevel() == level; }, 5));
        w.Seconds(0.6);
        test::PressOn(w, Global::FindChild(popups->popupPlayLevel.get(), "PlayButton"));
        EXPECT_EQ(UserData::Instance().Energy(), Settings::MaxEnergy - 1) << "the start costs one energy";
        ASSERT_TRUE(InScene(Settings::LevelScene + std::to_string(level)));
        ASSERT_NO_FATAL_FAILURE(PlaySolution(level));

        const Common* common = Common::ShareInstance();
        stars[level] = common->star;
        coins += common->foodEat + MapSelectionController::CoinsPerStar * common->star;
        GameObject* next = Global::FindChild(popups->popupFinishLevel.get(), "NextButton");
        ASSERT_TRUE(RunUntil([&] { return next->activeInHierarchy(); }, 6));
        w.Seconds(0.6);
        test::PressOn(w, next);
        ASSERT_TRUE(InScene(Settings::MapSelectScene));
        map = FindObjectOfType<MapSelectionController>();
    }
    // Level 3 is opened and pressed for the player in turn.
    ASSERT_TRUE(RunUntil([&] { return popups->popupPlayLevel->activeSelf() && popups->GetCurrentLevel() == 3; }, 5));

    const UserData& user = UserData::Instance();
    ASSERT_EQ(user.MapsData().size(), 2u);
    for (int level = 1; level <= 2; ++level) {
        const LevelEntry* entry = MapManager::Instance()->FindLevel(level);
        ASSERT_NE(entry, nullptr);
        EXPECT_GE(stars[level], 1);
        EXPECT_EQ(entry->GetInt(Settings::MapStarKey), stars[level]);
        EXPECT_GT(entry->GetInt(Settings::MapScoreKey).value_or(0), 0);
        EXPECT_TRUE(map->MapButtonOf(level)->Interactable());
        int lit = 0;
        for (const char* slot : {"Star1", "Star2", "Star3"})
            if (Global::FindChild<SpriteRenderer>(map->MapButtonOf(level)->gameObject(), slot)->sprite() == map->starUI) ++lit;
        EXPECT_EQ(lit, stars[level]);
    }
    EXPECT_EQ(user.HightestLevel(), 2);
    EXPECT_EQ(user.EarnScoin(), coins) << "the food of both levels and ten coins per star";
    EXPECT_EQ(user.Scoin(), coins);
    EXPECT_EQ(user.Energy(), Settings::MaxEnergy) << "each win gave its energy back";
    EXPECT_TRUE(map->MapButtonOf(3)->Interactable());
    EXPECT_FALSE(map->MapButtonOf(4)->Interactable());
    EXPECT_EQ(GameObject::Find(Settings::ScoinValue)->GetComponent<Text>()->text, std::to_string(coins));
}

} // namespace
} // namespace qt
