// The survival scene played through its real objects: the snake built at start, food placed
// between the margins and never near anything, the reverse food's swap, a hit ending the run with
// the best score kept across a restart of the program, and a full board winning the run.

#include "app/GameScenes.h"
#include "app/SurvivalScene.h"
#include "core/Common.h"
#include "core/Settings.h"
#include "engine/FileSystem.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/SceneManager.h"
#include "engine/Prefabs.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/timescale/Timekeeper.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "meta/PopupManager.h"
#include "play/GameManagerSurvival.h"
#include "play/SurvivalFoodController.h"
#include "snake/MySnake.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace qt {
namespace {

/// The survival scene loaded as the menu loads it, its random source seeded.
class SurvivalRun {
public:
    explicit SurvivalRun(unsigned seed = 1) {
        GameScenes::Register(w.world());
        w.world().LoadSceneImmediate(w.world().SceneByName(SurvivalScene::Name).buildIndex);
        manager = GameManagerSurvival::Instance();
        manager->random.seed(seed);
        w.Frames(1);
        common = Common::ShareInstance();
        head = GameObject::Find(Settings::SnakeHead);
        foods = FindObjectsOfType<SurvivalFoodController>();
    }

    void Tap(Vector2 at = {375, 667}) {
        w.world().input().PressTouch(0, at);
        w.Frames(1);
        w.world().input().ReleaseTouch(0, at);
        w.Frames(1);
    }
    void Click(const std::string& name) { Tap(ScreenCentre(name)); }
    /// A finger pressed on (or lifted from) a control, and the frame that sees it.
    void Press(const std::string& name) {
        w.world().input().PressTouch(0, ScreenCentre(name));
        w.Frames(1);
    }
    void Release(const std::string& name) {
        w.world().input().ReleaseTouch(0, ScreenCentre(name));
        w.Frames(1);
    }
    static Vector2 ScreenCentre(const std::string& name) {
        GameObject* go = GameObject::Find(name);
        EXPECT_NE(go, nullptr) << name;
        if (!go) return {};
        auto corners = go->GetComponent<RectTransform>()->GetWorldCorners();
        return (corners[0] + corners[2]) / 2;
    }
    /// The pause panel, shown or not.
    static GameObject* PausePanel() { return GameObject::Find("SurvivalCanvas")->transform()->Find("ToolkitPanel")->gameObject(); }
    static GlobalClock& Clock(const char* key) { return *Timekeeper::instance()->Clock(key); }
    template <class Condition>
    bool RunUntil(Condition done, double seconds) {
        for (int frames = static_cast<int>(seconds * 60); !done(); --frames) {
            if (frames <= 0) return false;
            w.Frames(1);
        }
        return true;
    }
    /// Puts the food two cells ahead of the moving head and waits until it is eaten.
    bool Eat(SurvivalFoodController* food) {
        const int before = common->score;
        food->transform()->SetPosition(head->transform()->position() + head->transform()->up() * 0.6f);
        return RunUntil([&] { return common->score > before; }, 5);
    }
    bool EndShown() {
        GameObject* end = GameObject::Find("SurvivalEnd");
        return end && end->activeInHierarchy();
    }
    std::string TextOf(const char* name) { return GameObject::Find(name)->GetComponent<Text>()->text; }
    static Vector2 Pos(GameObject* go) { return go->transform()->position(); }

    test::TestWorld w;
    GameManagerSurvival* manager = nullptr;
    Common* common = nullptr;
    GameObject* head = nullptr;
    std::vector<SurvivalFoodController*> foods;
};

/// Nothing but the food itself lies within 0.5 world units of it.
void ExpectAlone(SurvivalFoodController* food) {
    for (Collider2D* near : Physics2D::OverlapCircleAll(food->transform()->position(), 0.5f))
        EXPECT_EQ(near->gameObject(), food->gameObject()) << near->gameObject()->name << " lies next to the food";
}

/// A food's spot in screen pixels lies between the margins of a 750 x 1334 screen: 750 / 10 = 75
/// pixels on every side, the top and bottom ones taken from the width as well.
void ExpectWithinMargins(Vector2 world) {
    const Vector2 screen = Camera::main()->WorldToScreenPoint(world);
    EXPECT_GE(screen.x, 75 - 0.01f);
    EXPECT_LE(screen.x, 750 - 75 + 0.01f);
    EXPECT_GE(screen.y, 75 - 0.01f);
    EXPECT_LE(screen.y, 1334 - 75 + 0.01f);
}

TEST(SurvivalTest, TheMainMenuButtonOpensTheSurvivalScene) {
    test::TestWorld w;
    GameScenes::Register(w.world());
    w.world().LoadSceneImmediate(w.world().SceneByName(GameScenes::Play).buildIndex);
    w.Frames(1);
    GameObject* button = GameObject::Find("SurvivalButton");
    ASSERT_NE(button, nullptr);
    auto corners = button->GetComponent<RectTransform>()->GetWorldCorners();
    w.world().input().PressTouch(0, (corners[0] + corners[2]) / 2);
    w.Frames(1);
    w.world().input().ReleaseTouch(0, (corners[0] + corners[2]) / 2);
    w.Seconds(0.6); // the click, then the fader's half second
    EXPECT_EQ(SceneManager::GetActiveScene().name, SurvivalScene::Name);
    EXPECT_NE(GameObject::Find(Settings::SnakeHead), nullptr);
}

TEST(SurvivalTest, TheSnakeIsBuiltInTheMiddleFacingUpBehindTheTapToPlayPrompt) {
    SurvivalRun run;
    ASSERT_NE(run.head, nullptr);
    const struct {
        const char* name;
        Vector2 at;
    } parts[] = {{Settings::SnakeHead, {0, 0.3f}}, {Settings::SnakeMidSegment, {0, 0}}, {Settings::SnakeLastSegment, {0, -0.3f}}};
    for (const auto& part : parts) {
        GameObject* go = GameObject::Find(part.name);
        ASSERT_NE(go, nullptr) << part.name;
        EXPECT_NEAR(SurvivalRun::Pos(go).x, part.at.x, 1e-5f) << part.name;
        EXPECT_NEAR(SurvivalRun::Pos(go).y, part.at.y, 1e-5f) << part.name;
        EXPECT_FLOAT_EQ(go->transform()->angle(), 0) << part.name;
    }
    EXPECT_TRUE(PopupManager::Instance()->tapToPlay->activeInHierarchy());
    EXPECT_EQ(run.foods.size(), static_cast<std::size_t>(SurvivalScene::FoodCount));
    EXPECT_EQ(run.TextOf("SurvivalScoreText"), "得分 0");
    // The first tap starts the snake without turning it; it stands still until then.
    run.w.Frames(30);
    EXPECT_NEAR(SurvivalRun::Pos(run.head).y, 0.3f, 1e-5f);
    run.Tap();
    run.w.Frames(60);
    EXPECT_GT(SurvivalRun::Pos(run.head).y, 0.4f);
    EXPECT_FLOAT_EQ(run.head->transform()->angle(), 0);
}

TEST(SurvivalTest, FoodLiesBetweenTheMarginsAndNeverNextToAnything) {
    for (unsigned seed : {1u, 7u, 42u, 1234u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        SurvivalRun run(seed);
        // The first spots, and many draws of the spot rule itself.
        for (SurvivalFoodController* food : run.foods) {
            ExpectWithinMargins(food->transform()->position());
            ExpectAlone(food);
            for (int i = 0; i < 200; ++i) ExpectWithinMargins(food->RandomLocation());
        }
        // Each eat moves the food to a spot clear of the grown snake, the hedge and the other food.
        run.Tap();
        for (int eat = 0; eat < 3; ++eat)
            for (SurvivalFoodController* food : run.foods) {
                ASSERT_TRUE(run.Eat(food));
                ExpectWithinMargins(food->transform()->position());
                ExpectAlone(food);
            }
        EXPECT_EQ(run.common->score, 6 * Settings::FoodScore);
        EXPECT_EQ(run.TextOf("SurvivalScoreText"), "得分 3000");
        EXPECT_EQ(run.head->GetComponent<MySnake>()->childList.size(), 2u + 6u) << "one segment per food";
    }
}

TEST(SurvivalTest, AFoodTurnsRedAfterItsCountAndAReverseEatSwapsTheTapsEachTime) {
    SurvivalRun run;
    SurvivalFoodController* food = run.foods.front();
    food->turnRedCount = 3;
    run.Tap();
    // Three normal eats: the third turns the food red.
    for (int eat = 1; eat <= 3; ++eat) {
        ASSERT_TRUE(run.Eat(food));
        EXPECT_EQ(food->isTurnOther, eat == 3) << "eat " << eat;
        EXPECT_TRUE(run.common->isTurnRight);
    }
    EXPECT_GE(food->turnRedCount, 2);
    EXPECT_LE(food->turnRedCount, 4);
    // The reverse eat swaps the taps, and scores as any eat: a tap now turns left.
    ASSERT_TRUE(run.Eat(food));
    EXPECT_FALSE(run.common->isTurnRight);
    EXPECT_FALSE(food->isTurnOther);
    EXPECT_EQ(run.common->score, 4 * Settings::FoodScore);
    run.w.Frames(30);
    run.Tap();
    EXPECT_FLOAT_EQ(run.head->transform()->angle(), 90);
    // The next reverse food swaps them back.
    food->isTurnOther = true;
    ASSERT_TRUE(run.Eat(food));
    EXPECT_TRUE(run.common->isTurnRight);
    run.w.Frames(30);
    run.Tap();
    EXPECT_FLOAT_EQ(run.head->transform()->angle(), 0);
}

TEST(SurvivalTest, AHitEndsTheRunAndTheBestScoreOutlivesAReplayAndARestart) {
    std::string prefs;
    {
        SurvivalRun run;
        Prefabs::Instantiate("Wall", {0, 1.5f}, 0);
        run.Tap();
        ASSERT_TRUE(run.Eat(run.foods.front()));
        ASSERT_TRUE(run.RunUntil([&] { return run.EndShown(); }, 10));
        EXPECT_TRUE(run.common->isCantMove);
        EXPECT_EQ(run.TextOf("TitleText"), "游戏结束");
        EXPECT_EQ(run.TextOf("SurvivalScoreValue"), "500");
        EXPECT_EQ(run.TextOf("SurvivalBestValue"), "500");
        // Taps on the end screen do not restart the run; the replay button does.
        run.Tap();
        run.w.Frames(60);
        EXPECT_TRUE(run.EndShown());
        run.Click("ReplayButton");
        EXPECT_FALSE(run.EndShown());
        EXPECT_EQ(run.common->score, 0);
        EXPECT_FALSE(run.common->isCantMove);
        EXPECT_TRUE(PopupManager::Instance()->tapToPlay->activeInHierarchy());
        EXPECT_NEAR(SurvivalRun::Pos(run.head).y, 0.3f, 1e-5f);
        EXPECT_EQ(run.head->GetComponent<MySnake>()->childList.size(), 2u);
        for (SurvivalFoodController* food : run.foods) ExpectAlone(food);
        // A poorer second run keeps the best.
        run.Tap();
        ASSERT_TRUE(run.RunUntil([&] { return run.EndShown(); }, 10));
        EXPECT_EQ(run.TextOf("SurvivalScoreValue"), "0");
        EXPECT_EQ(run.TextOf("SurvivalBestValue"), "500");
        prefs = FileSystem::ReadAll(PlayerPrefs::FilePath()).value_or("");
    }
    // The program starts again over the same preference file.
    test::TestWorld restarted;
    ASSERT_TRUE(FileSystem::WriteAtomically(PlayerPrefs::FilePath(), prefs));
    EXPECT_EQ(GameManagerSurvival::BestScore(), 500);
}

TEST(SurvivalTest, ABoardWithNoFreeSpotLeftWinsTheRun) {
    SurvivalRun run;
    SurvivalFoodController* food = run.foods.front();
    // Only a sliver round the screen's middle is left to the food, and the snake lies on it.
    food->horizontalBound = 370;
    food->verticalBound = 662;
    run.Tap();
    ASSERT_TRUE(run.Eat(food));
    ASSERT_TRUE(run.RunUntil([&] { return run.EndShown(); }, 1));
    EXPECT_EQ(run.TextOf("TitleText"), "满屏啦！");
    EXPECT_EQ(run.TextOf("SurvivalScoreValue"), "500");
    EXPECT_TRUE(run.common->isCantMove);
    // The snake holds still on the full board.
    const Vector2 at = SurvivalRun::Pos(run.head);
    run.w.Frames(60);
    EXPECT_NEAR(SurvivalRun::Pos(run.head).y, at.y, 1e-5f);
}

TEST(SurvivalTest, ThePauseMenuHoldsTheRunThenResumesOrRestartsIt) {
    SurvivalRun run;
    GameObject* panel = SurvivalRun::PausePanel();
    EXPECT_FALSE(panel->activeSelf());
    run.Tap();
    ASSERT_TRUE(run.Eat(run.foods.front()));
    run.w.Seconds(0.5);
    run.Tap(); // a turn, then the pause right away

    // Paused: the panel offers resume, restart and home, and no boosters; nothing moves, taps do not steer.
    run.Click("MenuButton");
    EXPECT_TRUE(run.common->isGamePause);
    EXPECT_FLOAT_EQ(SurvivalRun::Clock("Root").localTimeScale(), 0);
    EXPECT_TRUE(panel->activeSelf());
    for (const char* button : {"ResumeButton", "RestartButton", "HomeButton"})
        EXPECT_NE(panel->transform()->Find(button), nullptr) << button;
    EXPECT_EQ(GameObject::Find("ToolkitHolderPanel"), nullptr);
    const Vector2 held = SurvivalRun::Pos(run.head);
    const float heading = run.head->transform()->angle();
    run.w.Seconds(1);
    run.Tap();
    run.w.Seconds(0.5);
    EXPECT_EQ(SurvivalRun::Pos(run.head), held);
    EXPECT_FLOAT_EQ(run.head->transform()->angle(), heading);
    EXPECT_FALSE(run.EndShown());

    run.Click("ResumeButton");
    EXPECT_FALSE(run.common->isGamePause);
    EXPECT_FALSE(panel->activeSelf());
    run.w.Seconds(1);
    EXPECT_GT(Vector2::Distance(SurvivalRun::Pos(run.head), held), 0.1f);

    // Restarted from the pause: a fresh run waiting for its first tap, with the clocks running.
    run.Click("MenuButton");
    run.Click("RestartButton");
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_FALSE(run.common->isGamePause);
    EXPECT_FLOAT_EQ(SurvivalRun::Clock("Root").localTimeScale(), 1);
    EXPECT_FALSE(run.EndShown());
    EXPECT_EQ(run.common->score, 0);
    EXPECT_FALSE(run.common->isGameStart);
    EXPECT_TRUE(PopupManager::Instance()->tapToPlay->activeInHierarchy());
    EXPECT_EQ(run.head->GetComponent<MySnake>()->childList.size(), 2u);
    run.w.Seconds(0.5);
    EXPECT_EQ(run.TextOf("SurvivalScoreText"), "得分 0");
    EXPECT_NEAR(SurvivalRun::Pos(run.head).x, 0, 1e-5f);
    EXPECT_NEAR(SurvivalRun::Pos(run.head).y, 0.3f, 1e-5f);
    EXPECT_FLOAT_EQ(run.head->transform()->angle(), 0);
    run.Tap();
    run.w.Seconds(0.5);
    EXPECT_GT(SurvivalRun::Pos(run.head).y, 0.4f);
}

TEST(SurvivalTest, ThePauseMenuLeadsHome) {
    SurvivalRun run;
    run.Tap();
    run.Click("MenuButton");
    run.Click("HomeButton");
    run.w.Seconds(0.6);
    EXPECT_EQ(SceneManager::GetActiveScene().name, GameScenes::Play);
    EXPECT_FLOAT_EQ(SurvivalRun::Clock("Root").localTimeScale(), 1) << "the menu does not open paused";
}

TEST(SurvivalTest, SprintRunsTheSnakeFourTimesAsFastAndScoresWhileHeld) {
    SurvivalRun run;
    // Before the first tap there is nothing to sprint.
    run.Press("SprintButton");
    EXPECT_FALSE(run.common->isHoldSprint);
    run.Release("SprintButton");

    // The food out of the snake's way, so that only the sprint scores.
    for (SurvivalFoodController* food : run.foods) food->transform()->SetPosition({food == run.foods.front() ? -2.4f : 2.4f, -4.5f});
    run.Tap();
    run.w.Seconds(0.5);
    Vector2 before = SurvivalRun::Pos(run.head);
    run.w.Seconds(0.5);
    const float normalStep = SurvivalRun::Pos(run.head).y - before.y;
    ASSERT_GT(normalStep, 0);
    const int score = run.common->score;
    run.Press("SprintButton");
    EXPECT_TRUE(run.common->isHoldSprint);
    EXPECT_FLOAT_EQ(run.head->transform()->angle(), 0) << "pressing the control is not a turn";
    run.w.Seconds(1.6); // the clock reaches 2 in 1.5 s
    EXPECT_FLOAT_EQ(SurvivalRun::Clock("Snake").localTimeScale(), 2);
    before = SurvivalRun::Pos(run.head);
    run.w.Seconds(0.5);
    EXPECT_NEAR((SurvivalRun::Pos(run.head).y - before.y) / normalStep, 4, 0.05);
    // Ten points a physics step: 500 a second.
    EXPECT_NEAR(run.common->score - score, 500 * 2.1, 10) << "at y " << SurvivalRun::Pos(run.head).y;

    run.Release("SprintButton");
    EXPECT_FALSE(run.common->isHoldSprint);
    const int afterSprint = run.common->score;
    run.w.Seconds(0.55);
    EXPECT_FLOAT_EQ(SurvivalRun::Clock("Snake").localTimeScale(), 1);
    EXPECT_EQ(run.common->score, afterSprint);
}

} // namespace
} // namespace qt
