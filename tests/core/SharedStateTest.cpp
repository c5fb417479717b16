// Constants and texts, the shared run state, the singleton bases and the small helpers.

#include "core/Common.h"
#include "core/Global.h"
#include "core/IntervalTimer.h"
#include "core/Settings.h"
#include "core/Singleton.h"
#include "core/StringConstrain.h"
#include "engine/Math.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

namespace qt {
namespace {

// Counts its wake-ups, so a test can tell one set-up from a repeated one.
class TestManager : public Singleton<TestManager> {
protected:
    void AwakeSingleton() override { ++awakened; }

public:
    int awakened = 0;
};

// Needs no members: the test only asks whether the lookup finds a placed component or gives null.
class TestSceneTool : public SimpleSingleton<TestSceneTool> {};

TEST(StringConstrainTest, FormatsFillTheirPlaceholders) {
    EXPECT_EQ(StringConstrain::UnlockMapConfirmTitleFormat(2), "解锁章节 2");
    EXPECT_EQ(StringConstrain::ShowAdsRewardMsgFormat(50, "coins"), "You have earned 50 coins for watching ads!");
    EXPECT_EQ(StringConstrain::ToolkitInsufficientMsgFormat(120), "你还需要120金币来使用这个道具！");
    EXPECT_EQ(std::string(Settings::LevelScene) + std::to_string(7), "Level7");
}

TEST(SettingsTest, HeadingComparisonDoesNotWrapAround360) {
    EXPECT_TRUE(Mathf::Approximately(0.0f, static_cast<float>(Settings::Direction::Up)));
    // 359.9999 is almost the same heading as 0, but the comparison is on plain numbers, which lie
    // nearly 360 apart. Code that compares headings has to bring them into one range first.
    EXPECT_FALSE(Mathf::Approximately(359.9999f, static_cast<float>(Settings::Direction::Up)));
    EXPECT_EQ(Settings::RequestKey(), Settings::DefaultRequestKey);
}

TEST(GlobalTest, MinuteTimeTable) {
    struct Case {
        float seconds;
        const char* text;
    };
    // Zero and below give a one-digit minute, while 0.5 already gives "00:00". Minutes may reach
    // 60: 3659 is 60 * 60 + 59 and reads "60:59". From 3660, a full 61 minutes, the text stays at
    // "59:59".
    for (const Case& c : {Case{-5, "0:00"}, {0, "0:00"}, {0.5f, "00:00"}, {65, "01:05"}, {599, "09:59"}, {600, "10:00"},
                          {3600, "60:00"}, {3659, "60:59"}, {3660, "59:59"}, {99999, "59:59"}})
        EXPECT_EQ(Global::GetMinuteTime(c.seconds), c.text) << c.seconds;
}

TEST(GlobalTest, FindChildPrefersADirectChildOverAnEarlierDeepOne) {
    test::TestWorld w;
    GameObject* root = GameObject::Create("Root");
    // First is created before the direct Target and holds a Target of its own, so a plain
    // depth-first walk would meet the deep one first.
    GameObject* first = GameObject::Create("First", root->transform());
    GameObject* deep = GameObject::Create("Target", first->transform());
    GameObject* direct = GameObject::Create("Target", root->transform());
    EXPECT_EQ(Global::FindChild(root, "Target"), direct);
    EXPECT_EQ(GlobalHelper::FindChild(first, "Target"), deep);
    EXPECT_EQ(Global::FindChild(root, "Missing"), nullptr);
    // The object is found by name but has no Common, so the typed form gives null.
    EXPECT_EQ(Global::FindChild<Common>(root, "Target"), nullptr);
}

TEST(IntervalTimerTest, FiresAtMostOncePerFrameAndDropsTheRemainder) {
    int calls = 0;
    IntervalTimer timer([&] { ++calls; }, 0.05f);
    timer.Step(0.2f);
    EXPECT_EQ(calls, 0) << "not playing";
    timer.Play();
    // 0.2 is four intervals of 0.05, yet there is one call, and the time goes back to 0 without
    // carrying 0.15 over.
    timer.Step(0.2f);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(timer.time, 0);
    timer.Step(0.03f);
    // The first 0.03 stays below the interval; the second brings the sum to 0.06 and fires.
    timer.Step(0.03f);
    EXPECT_EQ(calls, 2);
    // A timer without a callback may keep playing; Step then calls nothing.
    timer.SetUpdateCallback(nullptr);
    EXPECT_EQ(timer.UpdateCallback(), nullptr);
    timer.Step(1);
    EXPECT_EQ(calls, 2);
}

TEST(SingletonTest, CreatedWhenMissingAndSurvivesSceneLoads) {
    test::TestWorld w;
    w.world().AddScene("A", nullptr);
    w.world().AddScene("B", nullptr);
    w.world().LoadSceneImmediate(0);
    // Neither scene places a manager, so Instance has to create one, named after its class.
    TestManager* manager = TestManager::Instance();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->name(), "TestManager");
    EXPECT_TRUE(TestManager::IsActive());
    w.world().LoadScene(1);
    w.Frames(1);
    EXPECT_EQ(TestManager::Instance(), manager);
    // The same object lived through the scene change and was not set up a second time.
    EXPECT_EQ(manager->awakened, 1);
}

TEST(SingletonTest, LaterCopiesAreDestroyedAndTheFirstKept) {
    test::TestWorld w;
    w.world().AddScene("WithManager", [](const Scene&) { GameObject::Create("Placed")->AddComponent<TestManager>(); });
    w.world().LoadSceneImmediate(0);
    TestManager* first = TestManager::Instance();
    EXPECT_EQ(first->name(), "Placed") << "found in the scene, not created";
    // Loading the scene again runs its builder again and places a second manager. The newcomer has
    // to give way, or the state of the first would be lost.
    w.world().LoadScene(0);
    w.Frames(2);
    EXPECT_EQ(TestManager::Instance(), first);
    EXPECT_EQ(FindObjectsOfType<TestManager>().size(), 1u);
}

TEST(SingletonTest, SceneLookupNeverCreates) {
    test::TestWorld w;
    // Null is a normal answer here, so users of this kind of singleton have to expect it.
    EXPECT_EQ(TestSceneTool::Instance(), nullptr);
    auto* tool = GameObject::Create("Tool")->AddComponent<TestSceneTool>();
    EXPECT_EQ(TestSceneTool::Instance(), tool);
}

TEST(CommonTest, FirstCreatedWinsAndANewSceneTakesOver) {
    test::TestWorld w;
    w.world().AddScene("Level", [](const Scene&) {
        GameObject::Create("CommonA")->AddComponent<Common>();
        GameObject::Create("CommonB")->AddComponent<Common>();
    });
    w.world().LoadSceneImmediate(0);
    Common* first = Common::ShareInstance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->name(), "CommonA");
    // Marks the old instance: a 0 after the reload shows that the shared instance is a new object
    // and not the old one carried over.
    first->score = 123;
    w.world().LoadScene(0);
    w.Frames(1);
    ASSERT_NE(Common::ShareInstance(), nullptr);
    EXPECT_EQ(Common::ShareInstance()->score, 0) << "the new scene's own state";
    EXPECT_TRUE(Common::ShareInstance()->isTurnRight);
    EXPECT_FLOAT_EQ(Common::ShareInstance()->snakeSpeed, 10);
}

} // namespace
} // namespace qt
