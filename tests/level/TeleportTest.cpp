// Teleport pairs on the headless engine: the snake runs right from a start point at the origin
// into a "TeleportA" gate and comes out of its "TeleportB" partner, segment by segment.

#include "engine/Time.h"
#include "engine/render/ParticleSystem.h"
#include "engine/timescale/Timekeeper.h"
#include "level/TeleportController.h"
#include "snake/MySnake.h"
#include "snake/SnakeSegment.h"
#include "tests/level/ObstacleScene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

namespace qt {
namespace {

using test::ObstacleScene;
using Direction = test::LevelScene::Direction;

constexpr Vector2 kEntry{0.9f, 0};
constexpr Vector2 kExit{0, 1.5f};

/// A pair of group `group`: A at `entry`, B at `exit` sending segments out heading up.
void PlacePair(ObstacleScene& s, int group, Vector2 entry, Vector2 exit) {
    s.PlaceWith("TeleportA", entry, {{"teleportGroup", group}, {"direction", static_cast<int>(Direction::Down)}});
    s.PlaceWith("TeleportB", exit, {{"teleportGroup", group}, {"direction", static_cast<int>(Direction::Top)}});
}

/// The head and the body segments from the head back.
std::vector<GameObject*> Chain(GameObject* head) {
    std::vector<GameObject*> chain{head};
    for (const Ref<GameObject>& child : head->GetComponent<MySnake>()->childList) chain.push_back(child.get());
    return chain;
}

/// Both particle systems of a gate's effect emit.
bool Emitting(GameObject* gate) {
    GameObject* effect = gate->GetComponent<TeleportController>()->teleportEffect.get();
    auto systems = effect->GetComponentsInChildren<ParticleSystem>(true);
    EXPECT_EQ(systems.size(), 2u);
    bool on = true;
    for (ParticleSystem* system : systems) on = on && system->isEmitting();
    return on;
}

bool OnExitSide(GameObject* part) { return ObstacleScene::Pos(part).y > 1; }

TEST(TeleportTest, TheChainComesOutSegmentBySegmentAndTheTailSwitchesTheEffectsOff) {
    ObstacleScene s;
    s.Place("StartPoint", {0, 0}, Direction::Right);
    PlacePair(s, 1, kEntry, kExit);
    s.Place("Food", {0.6f, 0}); // a grown segment follows like the built-in ones
    s.Begin();
    GameObject* entry = GameObject::FindWithTag("TeleportA");
    GameObject* exit = GameObject::FindWithTag("TeleportB");
    EXPECT_FALSE(Emitting(entry) || Emitting(exit)) << "quiet until the snake comes";
    s.Tap();

    ASSERT_TRUE(s.RunUntil([&] { return OnExitSide(s.head); }, 5));
    EXPECT_EQ(ObstacleScene::Pos(s.head), kExit);
    EXPECT_FLOAT_EQ(ObstacleScene::Angle(s.head), 0) << "heading up, B's exit heading";
    s.w.Frames(2);
    EXPECT_TRUE(Emitting(entry));
    EXPECT_TRUE(Emitting(exit));

    const std::vector<GameObject*> chain = Chain(s.head);
    ASSERT_EQ(chain.size(), 4u);
    for (std::size_t i = 1; i < chain.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_FALSE(OnExitSide(chain[i])) << "not before the one ahead of it";
        ASSERT_TRUE(s.RunUntil([&] { return OnExitSide(chain[i]); }, 3));
        EXPECT_FLOAT_EQ(ObstacleScene::Angle(chain[i]), 0);
        const Vector2 gap = ObstacleScene::Pos(chain[i - 1]) - ObstacleScene::Pos(chain[i]);
        EXPECT_NEAR(gap.x, 0, 1e-4f);
        EXPECT_NEAR(gap.y, 0.3f, 1e-4f) << "closed up behind the segment ahead";
        if (i + 1 < chain.size()) {
            EXPECT_TRUE(Emitting(entry)) << "still on while the body passes";
        }
    }
    s.w.Frames(1);
    EXPECT_FALSE(Emitting(entry));
    EXPECT_FALSE(Emitting(exit));

    // Out of the gate the snake runs on in one line; no segment jumps back.
    s.w.Seconds(2);
    for (std::size_t i = 1; i < chain.size(); ++i)
        EXPECT_NEAR(ObstacleScene::Pos(chain[i - 1]).y - ObstacleScene::Pos(chain[i]).y, 0.3f, 1e-3f) << i;
    EXPECT_FALSE(s.common->isCantMove);
}

/// Where a part is along the head's path beyond the exit, which runs up from the exit and, from
/// the head's turn at height `turnY`, to the right; nullopt when the part is off that path. A
/// segment may run a few physics steps past a turn point before its hand-back puts it back there.
std::optional<float> AlongExitPath(GameObject* part, float turnY) {
    const Vector2 p = ObstacleScene::Pos(part);
    constexpr float kOn = 2e-3f;
    constexpr float kPastTurn = 0.015f;
    if (std::abs(p.x - kExit.x) < kOn && p.y <= turnY + kPastTurn) return p.y - kExit.y;
    if (std::abs(p.y - turnY) < kOn && p.x >= kExit.x - kOn) return turnY - kExit.y + p.x - kExit.x;
    return std::nullopt;
}

TEST(TeleportTest, EverySegmentFollowsTheHeadsTurnJustOutOfTheExit) {
    // Seconds after the head came out of the exit at which the player taps; the one before the
    // gap allows a turn is queued and made 0.4 s after the entry.
    for (const float after : {0.1f, 0.2f, 0.4f, 0.6f, 0.8f, 1.0f, 1.2f, 1.4f}) {
        SCOPED_TRACE(after);
        ObstacleScene s;
        s.Place("StartPoint", {0, 0}, Direction::Right);
        PlacePair(s, 1, kEntry, kExit);
        s.Place("Food", {0.6f, 0});
        s.Begin();
        s.Tap();
        ASSERT_TRUE(s.RunUntil([&] { return OnExitSide(s.head); }, 5));
        const float jump = Time::time();
        ASSERT_TRUE(s.RunUntil([&] { return Time::time() >= jump + after - 1e-4f; }, 2));
        s.Tap();
        ASSERT_TRUE(s.RunUntil([&] { return ObstacleScene::Angle(s.head) != 0; }, 1));
        const float turnY = ObstacleScene::Pos(s.head).y;
        EXPECT_FLOAT_EQ(ObstacleScene::Angle(s.head), 270);

        // Until the tail has turned too, every part beyond the exit is on the head's path, one
        // spacing behind the part ahead of it.
        const std::vector<GameObject*> chain = Chain(s.head);
        const double end = s.Now() + 1.6 * chain.size();
        while (s.Now() < end) {
            s.w.Frames(1);
            for (std::size_t i = 1; i < chain.size(); ++i) {
                if (!OnExitSide(chain[i])) continue;
                const auto at = AlongExitPath(chain[i], turnY);
                const auto ahead = AlongExitPath(chain[i - 1], turnY);
                ASSERT_TRUE(at && ahead) << chain[i]->name << " left the path at " << ObstacleScene::Pos(chain[i]).x
                                         << ", " << ObstacleScene::Pos(chain[i]).y;
                EXPECT_NEAR(*ahead - *at, 0.3f, 0.015f) << chain[i]->name;
            }
        }
        for (std::size_t i = 0; i < chain.size(); ++i) {
            EXPECT_NEAR(ObstacleScene::Pos(chain[i]).y, turnY, 1e-4f) << i;
            EXPECT_FLOAT_EQ(ObstacleScene::Angle(chain[i]), 270) << i;
            if (i > 0) {
                EXPECT_NEAR(ObstacleScene::Pos(chain[i - 1]).x - ObstacleScene::Pos(chain[i]).x, 0.3f, 1e-3f) << i;
            }
        }
        EXPECT_FALSE(s.common->isCantMove);
        EXPECT_EQ(s.manager->dieNum, 0);
    }
}

TEST(TeleportTest, ASegmentWhoseLeaderTookAnotherPairDoesNotJump) {
    ObstacleScene s;
    s.Place("StartPoint", {0, 0}, Direction::Right);
    PlacePair(s, 1, kEntry, kExit);
    // A second pair whose A gate lies right at the exit of the first, and whose B is far away.
    const Vector2 farExit{2.4f, -1.5f};
    PlacePair(s, 2, kExit + Vector2{0, 0.35f}, farExit);
    s.Begin();
    GlobalClock& snakeClock = *Timekeeper::instance()->Clock("Snake");
    test::LogCapture log;
    s.Tap();

    // Sprinting, the head is still barred from teleporting when it crosses the second A gate, so
    // it stays with the first pair; the segments behind come through at normal speed, barred no more.
    snakeClock.SetLocalTimeScale(2);
    ASSERT_TRUE(s.RunUntil([&] { return OnExitSide(s.head); }, 5));
    ASSERT_TRUE(s.RunUntil([&] { return ObstacleScene::Pos(s.head).y > kExit.y + 0.35f; }, 1));
    EXPECT_FALSE(log.Contains("NULL DES"));
    snakeClock.SetLocalTimeScale(1);

    const std::vector<GameObject*> chain = Chain(s.head);
    ASSERT_TRUE(s.RunUntil([&] { return log.Contains("NULL DES"); }, 4));
    auto* mid = chain[1];
    EXPECT_TRUE(OnExitSide(mid));
    s.w.Seconds(3);
    for (GameObject* part : chain) {
        EXPECT_NEAR(ObstacleScene::Pos(part).x, 0, 1e-4f) << part->name << " went through the second pair";
        EXPECT_FLOAT_EQ(ObstacleScene::Angle(part), 0) << part->name;
    }
    for (std::size_t i = 1; i < chain.size(); ++i)
        EXPECT_NEAR(ObstacleScene::Pos(chain[i - 1]).y - ObstacleScene::Pos(chain[i]).y, 0.3f, 1e-3f) << i;
}

TEST(TeleportTest, ATap200msAfterTheEntryTurns400msAfterIt) {
    ObstacleScene s;
    s.Place("StartPoint", {0, 0}, Direction::Right);
    PlacePair(s, 1, kEntry, kExit);
    s.Begin();
    s.Tap();
    ASSERT_TRUE(s.RunUntil([&] { return OnExitSide(s.head); }, 5));
    const float entry = Time::time();

    ASSERT_TRUE(s.RunUntil([&] { return Time::time() >= entry + 0.2f - 1e-4f; }, 1));
    s.Tap();
    EXPECT_FLOAT_EQ(ObstacleScene::Angle(s.head), 0) << "queued, not made at once";
    ASSERT_TRUE(s.RunUntil([&] { return ObstacleScene::Angle(s.head) != 0; }, 1));
    EXPECT_FLOAT_EQ(ObstacleScene::Angle(s.head), 270);
    EXPECT_GE(Time::time() - entry, 0.4f - 1e-4f);
    EXPECT_LE(Time::time() - entry, 0.4f + 2.5f * test::TestWorld::kFrame);
}

TEST(TeleportTest, PairsWithTheLastMatchingGateAndAGateWithoutAPairIsPassedOver) {
    ObstacleScene s;
    test::LogCapture log;
    s.Place("StartPoint", {0, 0}, Direction::Right);
    s.PlaceWith("TeleportA", {1.5f, 0}, {{"teleportGroup", 3}}, 0, "Lonely");
    PlacePair(s, 1, {2.4f, 0}, {-2, 1});
    s.PlaceWith("TeleportB", kExit, {{"teleportGroup", 1}, {"direction", static_cast<int>(Direction::Left)}});
    s.Begin();
    s.w.Frames(1);
    EXPECT_TRUE(log.Contains("Teleport 'Lonely': no TeleportB gate of group 3; the snake passes over it"));
    s.Tap();

    ASSERT_TRUE(s.RunUntil([&] { return ObstacleScene::Pos(s.head).x > 1.6f || OnExitSide(s.head); }, 8));
    EXPECT_NEAR(ObstacleScene::Pos(s.head).y, 0, 1e-4f) << "straight over the gate without a pair";
    ASSERT_TRUE(s.RunUntil([&] { return OnExitSide(s.head); }, 8));
    EXPECT_EQ(ObstacleScene::Pos(s.head), kExit) << "the B gate found last";
    EXPECT_FLOAT_EQ(ObstacleScene::Angle(s.head), 90);
}

} // namespace
} // namespace qt
