// A brand-new player's road through the real scenes: boot, the menu's Play, both opening tutorials
// played by taps, the map, and level 1 with its lessons, with the record checked at the end.

#include "app/GameScenes.h"
#include "core/Common.h"
#include "core/Global.h"
#include "core/Settings.h"
#include "core/UserData.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/timescale/Timekeeper.h"
#include "meta/MapSelectionController.h"
#include "meta/NonCanvasButton.h"
#include "meta/PopupManager.h"
#include "tests/support/TestWorld.h"
#include "tests/tutorial/TutorialDriver.h"
#include "tutorial/TutorialRoad.h"

#include <gtest/gtest.h>

namespace qt {
namespace {

using test::TutorialDriver;

void PlayTutorial1(TutorialDriver& p) {
    // The intro runs by itself; then tap to start.
    ASSERT_TRUE(p.WaitHidden("Tutorial", 20));
    p.Tap();
    ASSERT_TRUE(p.WaitShown("Tutorial1"));
    p.w.Seconds(1.1);
    ASSERT_TRUE(p.Click("Btn"));
    ASSERT_TRUE(p.WaitShown("Tutorial2"));
    // The tap lesson's button waits 2 s.
    p.w.Seconds(2.1);
    ASSERT_TRUE(p.Click("Btn"));
    ASSERT_TRUE(p.WaitHidden("Tutorial2", 3));
    p.Tap(); // the turn to the right
    ASSERT_TRUE(p.WaitShown("Tutorial5"));
}

void PlayTutorial2(TutorialDriver& p) {
    ASSERT_TRUE(p.WaitShown("Tutorial2", 2));
    p.w.Seconds(0.5);
    ASSERT_TRUE(p.Click("Btn"));
    ASSERT_TRUE(p.WaitHidden("Tutorial2", 3));
    p.Tap(); // start
    ASSERT_TRUE(p.WaitShown("Tutorial2_1"));
    p.w.Seconds(1.6);
    ASSERT_TRUE(p.Click("Btn"));
    ASSERT_TRUE(p.WaitShown("Tutorial"));
    p.w.Seconds(1.1);
    ASSERT_TRUE(p.Click("Btn"));
    ASSERT_TRUE(p.WaitHidden("Tutorial", 3));
    p.Tap(); // the turn, to the left after the reverse food
    ASSERT_TRUE(p.WaitShown("Tutorial4"));
}

TEST(TutorialRoadTest, ANewPlayerGoesFromPlayThroughBothTutorialsAndTheMapToLevelOnesLessons) {
    test::TestWorld w;
    TutorialDriver p{w};
    UserData::Instance() = UserData();
    UserData::Instance().Reset();
    TutorialRoad::replaying = false;
    GameScenes::Register(w.world());
    w.world().LoadSceneImmediate(0);
    ASSERT_TRUE(p.WaitScene(GameScenes::Play));
    w.Frames(2);
    ASSERT_TRUE(p.Click("PlayButton"));
    ASSERT_TRUE(p.WaitScene(TutorialRoad::Tutorial1));
    w.Frames(1);
    ASSERT_TRUE(Common::ShareInstance()->isFreeStyleTutorial);

    PlayTutorial1(p);
    if (HasFatalFailure()) return;
    EXPECT_FALSE(UserData::Instance().CompleteBeginTutorial());
    // The end panel stopped the snake's clock; its buttons act once however often they are tapped.
    EXPECT_EQ(Timekeeper::instance()->Clock("Snake")->localTimeScale(), 0);
    ASSERT_TRUE(p.Click("NextButton"));
    p.Click("PlayAgainButton");
    p.Click("NextButton");
    ASSERT_TRUE(p.WaitScene(TutorialRoad::Tutorial2));
    w.Frames(2);
    EXPECT_EQ(SceneManager::GetActiveScene().name, TutorialRoad::Tutorial2);
    for (const char* clock : {"Root", "Snake", "Monster"})
        EXPECT_EQ(Timekeeper::instance()->Clock(clock)->localTimeScale(), 1) << clock;

    PlayTutorial2(p);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(p.Click("NextButton"));
    ASSERT_TRUE(p.WaitScene(Settings::MapSelectScene));
    for (const char* clock : {"Root", "Snake", "Monster"})
        EXPECT_EQ(Timekeeper::instance()->Clock(clock)->localTimeScale(), 1) << clock;

    EXPECT_TRUE(UserData::Instance().CompleteBeginTutorial());

    // On the map, level 1's button, the play popup, and level 1 with its lessons.
    w.Seconds(0.6);
    auto* map = FindObjectOfType<MapSelectionController>();
    ASSERT_NE(map, nullptr);
    p.TapAt(Camera::main()->WorldToScreenPoint(map->MapButtonOf(1)->transform()->position()));
    PopupManager* popups = PopupManager::Instance();
    ASSERT_TRUE(p.WaitFor([&] { return popups->popupPlayLevel->activeSelf(); }, 5));
    w.Seconds(0.6);
    ASSERT_TRUE(p.Click(Global::FindChild(popups->popupPlayLevel.get(), "PlayButton")));
    ASSERT_TRUE(p.WaitScene("Level1", 5));
    w.Frames(1);
    test::PlayLevelOneLessons(p);
    if (HasFatalFailure()) return;

    auto saved = TutorialDriver::SavedRecord();
    ASSERT_TRUE(saved);
    EXPECT_TRUE(saved->CompleteBeginTutorial());
    EXPECT_TRUE(saved->WasPlayedTutorial());
    EXPECT_TRUE(saved->CompleteTutorialPhase1());
    EXPECT_EQ(saved->HightestLevel(), 1);
    ASSERT_EQ(saved->MapsData().size(), 1u);
    EXPECT_GE(saved->MapsData()[0].GetInt(Settings::MapStarKey).value_or(0), 1);
}

} // namespace
} // namespace qt
