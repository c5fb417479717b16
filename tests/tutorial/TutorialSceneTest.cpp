// The rules of the tutorial scenes a player meets: deaths cost nothing and keep eaten food eaten,
// the tap lesson's button waits, and the road's order with and without a replay.

#include "app/GameScenes.h"
#include "core/Common.h"
#include "core/UserData.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "level/FoodPickup.h"
#include "tests/support/TestWorld.h"
#include "tests/tutorial/TutorialDriver.h"
#include "tutorial/GameManagerTutorial.h"
#include "tutorial/TutorialRoad.h"

#include <gtest/gtest.h>

namespace qt {
namespace {

using test::TutorialDriver;

int EatenFood() {
    int eaten = 0;
    // An eaten food leaves the scene's active objects; the manager keeps the list from the start.
    for (const Ref<GameObject>& go : GameManagerTutorial::Instance()->foods)
        if (auto* food = go->GetComponent<FoodPickup>(); food && food->isEaten) ++eaten;
    return eaten;
}

TEST(TutorialSceneTest, ADeathCostsNothingAndTheNextTapRestartsWithTheEatenFoodStillEaten) {
    test::TestWorld w;
    TutorialDriver p{w};
    UserData::Instance() = UserData();
    UserData::Instance().Reset();
    GameScenes::Register(w.world());
    w.world().LoadSceneImmediate(w.world().SceneByName(TutorialRoad::Tutorial1).buildIndex);
    w.Frames(1);
    ASSERT_TRUE(p.WaitHidden("Tutorial", 20));
    p.Tap();
    ASSERT_TRUE(p.WaitShown("Tutorial1"));
    w.Seconds(1.1);
    ASSERT_TRUE(p.Click("Btn"));
    ASSERT_TRUE(p.WaitShown("Tutorial2"));
    // The tap lesson's next button does nothing for its first 2 s.
    ASSERT_TRUE(p.Click("Btn"));
    w.Seconds(1.5);
    EXPECT_TRUE(TutorialDriver::Shown("Tutorial2"));
    w.Seconds(0.6);
    ASSERT_TRUE(p.Click("Btn"));
    ASSERT_TRUE(p.WaitHidden("Tutorial2", 3));

    // No turn: the snake runs into the hedge, twice; the scene never ends.
    Common* common = Common::ShareInstance();
    for (int death = 0; death < 2; ++death) {
        ASSERT_TRUE(p.WaitFor([&] { return common->isCantMove; }, 60)) << death;
        EXPECT_EQ(EatenFood(), 1);
        w.Seconds(0.6);
        p.Tap(); // restart at the start point
        EXPECT_FALSE(common->isCantMove);
        EXPECT_EQ(SceneManager::GetActiveScene().name, TutorialRoad::Tutorial1);
        EXPECT_EQ(EatenFood(), 1);
        p.Tap(); // and go
    }
    EXPECT_EQ(common->life, 0);
    EXPECT_FALSE(common->isEndPointOpening);
}

TEST(TutorialSceneTest, EveryPanelsWordsFitTheirBox) {
    for (const char* scene : {TutorialRoad::Tutorial1, TutorialRoad::Tutorial2, TutorialRoad::Tutorial3}) {
        SCOPED_TRACE(scene);
        test::TestWorld w;
        GameScenes::Register(w.world());
        w.world().LoadSceneImmediate(w.world().SceneByName(scene).buildIndex);
        GameObject* canvas = GameObject::Find("TutorialCanvas");
        ASSERT_NE(canvas, nullptr);
        EXPECT_GE(TutorialDriver::ExpectWordsFit(canvas), 3);
    }
}

TEST(TutorialSceneTest, TheRoadGoesToTheMapAndAReplayAlsoPlaysTheThirdTutorial) {
    struct Case {
        bool replaying;
        const char* from;
        const char* next;
    };
    const Case cases[] = {
        {false, TutorialRoad::Tutorial1, TutorialRoad::Tutorial2},
        {false, TutorialRoad::Tutorial2, "MapSelect"},
        {true, TutorialRoad::Tutorial1, TutorialRoad::Tutorial2},
        {true, TutorialRoad::Tutorial2, TutorialRoad::Tutorial3},
        {true, TutorialRoad::Tutorial3, "MapSelect"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.from) + (c.replaying ? " (replay)" : ""));
        TutorialRoad::replaying = c.replaying;
        EXPECT_EQ(TutorialRoad::NextAfter(c.from), c.next);
    }
    TutorialRoad::replaying = false;
}

} // namespace
} // namespace qt
