// The level's HUD on a real level scene: sprint (score, speed, its end), the in-level menu (pause,
// resume, the gate lock, one backdrop) and the pickups it lights up.

#include "core/Settings.h"
#include "core/UserData.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "level/ReverseFoodController.h"
#include "play/GameManager.h"
#include "tests/play/GUIControllerLevel.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace qt {
namespace {

using test::GUIControllerLevel;

constexpr Vector2 Middle{375, 500}; // a point of the screen no control covers

std::vector<GameObject*> Tagged(const char* tag) { return GameObject::FindGameObjectsWithTag(tag); }

float BackdropAlpha() {
    GameObject* backdrop = GameObject::FindWithTag(Settings::BGCanvasPool);
    return backdrop ? backdrop->transform()->GetChild(0)->gameObject()->GetComponent<SpriteRenderer>()->alpha() : -1;
}

TEST(GUIControllerTest, HoldingSprintForOneSecondScoresFiveHundredAndTheSnakeRunsFourTimesAsFast) {
    GUIControllerLevel level({});
    const Vector2 sprint = GUIControllerLevel::ScreenCentre("SprintButton");
    level.w.Seconds(0.5);
    Vector2 before = level.HeadPosition();
    level.w.Seconds(0.5);
    const float normalStep = level.HeadPosition().x - before.x;
    ASSERT_GT(normalStep, 0);

    const int score = level.common->score;
    level.Press(0, sprint);
    EXPECT_TRUE(level.common->isHoldSprint);
    EXPECT_NEAR(level.HeadPosition().y, 0, 1e-4f) << "pressing the control is not a tap that turns the snake";
    level.w.Seconds(1);
    EXPECT_EQ(level.common->score - score, 500);
    // The clock climbs 1 to 2 in 1.5 s of real time; at 2 the snake covers four times the ground.
    EXPECT_NEAR(GUIControllerLevel::Clock("Snake").localTimeScale(), 1 + 1 / 1.5f, 0.02f);
    level.w.Seconds(0.6);
    EXPECT_FLOAT_EQ(GUIControllerLevel::Clock("Snake").localTimeScale(), 2);
    before = level.HeadPosition();
    level.w.Seconds(0.5);
    EXPECT_NEAR((level.HeadPosition().x - before.x) / normalStep, 4, 0.05);

    // Released, the clock comes back down in 0.5 s and the score stands still.
    level.Release(0, sprint);
    EXPECT_FALSE(level.common->isHoldSprint);
    const int afterSprint = level.common->score;
    level.w.Seconds(0.55);
    EXPECT_FLOAT_EQ(GUIControllerLevel::Clock("Snake").localTimeScale(), 1);
    EXPECT_EQ(level.common->score, afterSprint);
}

TEST(GUIControllerTest, SprintScoresNothingWhileTheSnakeIsDead) {
    GUIControllerLevel level({});
    const Vector2 sprint = GUIControllerLevel::ScreenCentre("SprintButton");
    level.Press(0, sprint);
    level.w.Seconds(0.2);
    GameManager::Instance()->ReduceLife();
    const int score = level.common->score;
    level.w.Seconds(1);
    EXPECT_EQ(level.common->score, score) << "held through the death";
    level.Release(0, sprint);

    // Pressed while dead: no sprint at all, and the press does not restart the life either.
    level.w.Seconds(0.6);
    level.Press(0, sprint);
    EXPECT_FALSE(level.common->isHoldSprint);
    EXPECT_TRUE(level.common->isCantMove);
    level.w.Seconds(1);
    EXPECT_EQ(level.common->score, score);
    EXPECT_FLOAT_EQ(GUIControllerLevel::Clock("Snake").localTimeScale(), 1);
    level.Release(0, sprint);
}

TEST(GUIControllerTest, LiftingEveryFingerEndsTheSprintInThatFrame) {
    struct Case {
        const char* what;
        bool pressTheControl; // else the sprint is started by a binding that never hears the release
    };
    const Case cases[] = {{"the control's own finger", true}, {"a finger elsewhere", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GUIControllerLevel level({});
        const Vector2 sprint = GUIControllerLevel::ScreenCentre("SprintButton");
        if (c.pressTheControl) {
            level.Press(0, sprint);
        } else {
            level.Press(0, Middle);
            level.gui->Sprint();
        }
        // A second finger comes and goes: one finger is still down, the sprint goes on.
        level.Press(1, {200, 300});
        level.Release(1, {200, 300});
        level.w.Seconds(0.3);
        ASSERT_TRUE(level.common->isHoldSprint);
        level.Release(0, c.pressTheControl ? sprint : Middle);
        EXPECT_FALSE(level.common->isHoldSprint);
        level.w.Seconds(0.6);
        EXPECT_FLOAT_EQ(GUIControllerLevel::Clock("Snake").localTimeScale(), 1);
    }
}

TEST(GUIControllerTest, TheMenuButtonPausesAndResumesButNotWhileAGateTurns) {
    GUIControllerLevel level({});
    GameObject* panel = GameObject::Find("HUD")->transform()->Find("ToolkitPanel")->gameObject();
    UIImage* icon = level.gui->menuImage.get();
    ASSERT_NE(icon, nullptr);
    level.w.Seconds(0.3);

    level.Click("MenuButton");
    EXPECT_TRUE(level.gui->isMenuShowed);
    EXPECT_TRUE(level.common->isGamePause);
    EXPECT_FLOAT_EQ(GUIControllerLevel::Clock("Root").localTimeScale(), 0);
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_EQ(icon->sprite, level.gui->menuClicked);
    Vector2 held = level.HeadPosition();
    level.w.Seconds(1);
    EXPECT_EQ(level.HeadPosition(), held) << "nothing moves while paused";
    EXPECT_FLOAT_EQ(BackdropAlpha(), 0.7f);
    // The veil lies over exactly what the camera shows, wherever the camera looks.
    GameObject* backdrop = GameObject::FindWithTag(Settings::BGCanvasPool);
    Camera::main()->transform()->SetPosition({1, 0});
    level.w.Frames(1);
    const Rect view = Camera::main()->worldRect();
    EXPECT_EQ(backdrop->transform()->position(), view.center());
    EXPECT_EQ(backdrop->transform()->localScale(), (Vector2{view.width, view.height}));
    level.Tap(Middle);
    EXPECT_EQ(level.HeadPosition(), held) << "taps do not steer while paused";

    level.Click("MenuButton");
    EXPECT_FALSE(level.gui->isMenuShowed);
    EXPECT_FALSE(level.common->isGamePause);
    EXPECT_FLOAT_EQ(GUIControllerLevel::Clock("Root").localTimeScale(), 1);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(icon->sprite, level.gui->menuDefault);
    level.w.Seconds(0.6);
    EXPECT_GT(level.HeadPosition().x, held.x);
    EXPECT_TRUE(Tagged(Settings::BGCanvasPool).empty()) << "the backdrop has faded out and gone back to the pool";

    // A turning gate has paused play itself; the menu button leaves that alone, both ways.
    for (bool menuOpen : {false, true}) {
        SCOPED_TRACE(menuOpen ? "menu open" : "menu closed");
        if (menuOpen) level.Click("MenuButton");
        level.common->isGateTurning = true;
        level.Click("MenuButton");
        EXPECT_EQ(level.gui->isMenuShowed, menuOpen);
        EXPECT_EQ(panel->activeSelf(), menuOpen);
        level.common->isGateTurning = false;
    }
}

TEST(GUIControllerTest, OpeningTheMenuAgainWhileItsBackdropFadesOutReusesThatBackdrop) {
    GUIControllerLevel level({});
    level.Click("MenuButton");
    level.w.Seconds(0.6);
    for (int round = 0; round < 2; ++round) {
        level.Click("MenuButton"); // closing: the backdrop starts fading out
        level.w.Seconds(0.2);
        level.Click("MenuButton"); // and opens again before it has gone
    }
    ASSERT_EQ(Tagged(Settings::BGCanvasPool).size(), 1u);
    GameObject* backdrop = Tagged(Settings::BGCanvasPool).front();
    level.w.Seconds(1);
    // The old fade-out neither finished the job nor sent the reused backdrop back to the pool.
    EXPECT_TRUE(backdrop->activeInHierarchy());
    EXPECT_FLOAT_EQ(BackdropAlpha(), 0.7f);
    EXPECT_EQ(Tagged(Settings::BGCanvasPool).size(), 1u);
}

TEST(GUIControllerTest, TheMenuLightsUpOnlyThePickupsStillToBeTaken) {
    // The head starts at x -2.1 and runs right: it takes the star and the reverse food on its way.
    GUIControllerLevel level({{"Star", {-1.5f, 0}},
                              {"ReverseFood", {-1.2f, 0}},
                              {"Star", {1.5f, 2.4f}},
                              {"ReverseFood", {-1.5f, 2.4f}},
                              {"StarFragment", {0, 2.4f}},
                              {"Helmet", {0, -2.4f}}});
    const auto bitten = [] {
        for (GameObject* food : Tagged(Settings::ReverseFoodTag))
            if (food->GetComponent<ReverseFoodController>()->isEaten) return true;
        return false;
    };
    ASSERT_TRUE(level.RunUntil(bitten, 20));
    ASSERT_EQ(level.common->star, 1);
    ASSERT_EQ(Tagged(Settings::ReverseFoodTag).size(), 2u) << "the bitten food is still on screen";

    struct Expect {
        const char* highlight;
        Vector2 at;
    };
    const Expect expected[] = {
        {Settings::StarHighlightPool, {1.5f, 2.4f}},
        {Settings::ReverseHighlightPool, {-1.5f, 2.4f}},
        {Settings::StarFragmentHighlightPool, {0, 2.4f}},
        {Settings::ShieldHighlightPool, {0, -2.4f}},
    };
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "opened while the food is bitten" : "opened again later");
        level.Click("MenuButton");
        for (const Expect& e : expected) {
            SCOPED_TRACE(e.highlight);
            const auto lit = Tagged(e.highlight);
            ASSERT_EQ(lit.size(), 1u);
            EXPECT_EQ(lit.front()->transform()->position(), e.at);
        }
        level.Click("MenuButton");
        for (const Expect& e : expected) EXPECT_TRUE(Tagged(e.highlight).empty()) << e.highlight;
        level.w.Seconds(1);
    }
}

TEST(GUIControllerTest, TheCountersShowTheScoreAndTheCoinBalance) {
    GUIControllerLevel level({{"Star", {-1.5f, 0}}});
    UserData::Instance().SetScoin(1234);
    ASSERT_TRUE(level.RunUntil([&] { return level.common->star == 1; }, 20));
    level.w.Frames(1);
    EXPECT_EQ(level.gui->scoreText->text, std::to_string(level.common->score));
    EXPECT_EQ(level.common->score, 10000);
    EXPECT_EQ(level.gui->scoinText->text, "1234");
}

} // namespace
} // namespace qt
