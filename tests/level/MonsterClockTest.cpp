// The "Monster" clock drives every monster: frozen (local scale 0) they stand still, moves, turns,
// rests and waits alike; slowed to 0.3 everything takes 1 / 0.3 as long.

#include "tests/level/MonsterScene.h"

#include "engine/render/SpriteRenderer.h"

#include <cmath>
#include <functional>
#include <set>
#include <string>

namespace qt {
namespace {

using test::MonsterScene;
using test::Pose;

constexpr double kFrame = test::TestWorld::kFrame;

/// One monster and the moment that marks its progress.
struct Milestone {
    const char* what;
    GameObject* monster;
    std::function<bool()> reached;
};

/// The four monsters, each with a milestone that takes a walk, a turn, a rest or a wait to reach.
struct Patrol {
    explicit Patrol(MonsterScene& s) {
        GameObject* walker = s.PlaceMonster("Monster", {-2, 0}, {{"direction", 2}, {"patrolRange", 1}});
        GameObject* circler = s.PlaceMonster("MonsterCircle", {0, 0}, {{"direction", 0}});
        // The fish and the bird already face their first point, so they have no turn to make.
        GameObject* fish = s.PlaceMonster("MonsterFish", {1, -2}, {{"listPath", "0,10"}, {"timeRestPerPath", 0.5},
                                                                    {"timeToMove", 1}});
        GameObject* bird = s.PlaceMonster("MonsterPath", {2, -2}, {{"listPath", "0,10"}, {"timeRestPerPath", 0.5},
                                                                   {"timeToMove", 1}},
                                          270);
        for (GameObject* m : {walker, circler, fish, bird}) monsters.push_back(m);
        bool walkerWasAway = false;
        milestones = {
            // Out to its far point and back, with the half turn in between.
            {"walker back at its start", walker,
             [walker, walkerWasAway]() mutable {
                 const Vector2 at = walker->transform()->position();
                 if (!(at == Vector2{-2, 0})) walkerWasAway = true;
                 return walkerWasAway && at == Vector2{-2, 0};
             }},
            // A quarter of its orbit round (-1, 0), clockwise: from the east side past the south.
            {"circler a quarter round", circler, [circler] { return circler->transform()->position().x <= -1; }},
            // Rest 0.5 s, leap out, wait 4 s, glide 1 s.
            {"fish at its first point", fish, [fish] { return fish->transform()->position() == Vector2{1, 1}; }},
            // Rest 0.5 s, fly 1 s.
            {"bird at its first point", bird, [bird] { return bird->transform()->position() == Vector2{2, 1}; }},
        };
    }
    std::vector<GameObject*> monsters;
    std::vector<Milestone> milestones;
};

/// Seconds from the snake's going out to each milestone, with the clock handled by `clock` (called
/// at the going out and after every frame, with the seconds since).
std::vector<double> RunPatrol(const std::function<void(double, const Patrol&)>& clock, double seconds = 20) {
    MonsterScene s;
    Patrol patrol(s);
    const double out = s.SnakeGoesOut();
    std::vector<double> reached(patrol.milestones.size(), -1);
    clock(0, patrol);
    s.Watch(seconds, [&](double now) {
        for (std::size_t i = 0; i < reached.size(); ++i)
            if (reached[i] < 0 && patrol.milestones[i].reached()) reached[i] = now - out;
        clock(now - out, patrol);
    });
    return reached;
}

TEST(MonsterClockTest, FreezeStopsAndSlowStretchesEveryMovementTurnAndWait) {
    const std::vector<double> normal = RunPatrol([](double, const Patrol&) {});
    const char* names[] = {"walker", "circler", "fish", "bird"};
    // The milestones at full speed: two legs of 50 frames and the frames to the next physics step
    // between; 90 degrees at 65 per second (drawn a frame ahead); rest, the 4-second wait and a
    // glide of 50 frames; rest and a flight of 50 frames.
    const double expected[] = {101 * kFrame, 90.0 / 65 - kFrame, 0.5 + 4 + 50 * kFrame, 0.5 + 50 * kFrame};
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(normal[i], expected[i], 3 * kFrame) << names[i];

    // Slowed to 0.3 from the start: every milestone takes 1 / 0.3 as long.
    const std::vector<double> slow = RunPatrol(
        [](double since, const Patrol&) {
            if (since == 0) MonsterScene::MonsterClock().SetLocalTimeScale(0.3f);
        },
        25);
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(slow[i], normal[i] / 0.3, 4 * kFrame / 0.3) << names[i];

    // Frozen for 2 s from 1 s after going out: mid-turn for the walker, mid-orbit for the circler,
    // in the 4-second wait for the fish, resting for the bird. From the first frozen frame on
    // nothing moves (the circler, drawn a frame's angle ahead of its orbit, steps back onto it in
    // that frame), and every milestone comes 2 s later.
    std::vector<Pose> atFreeze;
    bool frozenOnce = false;
    const std::vector<double> frozen = RunPatrol([&](double since, const Patrol& patrol) {
        GlobalClock& clock = MonsterScene::MonsterClock();
        if (!frozenOnce && since >= 1) {
            clock.SetLocalTimeScale(0);
            frozenOnce = true;
        } else if (clock.localTimeScale() == 0 && since >= 3) {
            clock.SetLocalTimeScale(1);
        } else if (clock.localTimeScale() == 0 && atFreeze.empty()) {
            for (GameObject* m : patrol.monsters) atFreeze.push_back(Pose::Of(m));
        } else if (clock.localTimeScale() == 0) {
            for (std::size_t i = 0; i < patrol.monsters.size(); ++i)
                ASSERT_EQ(Pose::Of(patrol.monsters[i]), atFreeze[i]) << names[i] << " at " << since;
        }
    });
    ASSERT_EQ(atFreeze.size(), 4u);
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(frozen[i], normal[i] + 2, 3 * kFrame) << names[i];
}

/// The sprite frame a monster shows now.
std::string Frame(GameObject* monster) {
    auto* renderer = monster->transform()->Find("Sprite")->gameObject()->GetComponent<SpriteRenderer>();
    return renderer->sprite() ? renderer->sprite()->name() : "";
}

TEST(MonsterClockTest, TheWalkersLegsMoveOnlyWhileItWalksAndFrozenLegsAndWingsStandStill) {
    MonsterScene s;
    GameObject* walker = s.PlaceMonster("Monster", {-1, 0}, {{"direction", 2}, {"patrolRange", 3}, {"timeToMove", 4}});
    GameObject* wasp = s.PlaceMonster("MonsterCircle", {1, 0});
    std::set<std::string> walkerFrames, waspFrames;
    auto look = [&](double) {
        walkerFrames.insert(Frame(walker));
        waspFrames.insert(Frame(wasp));
    };

    // Waiting for the snake: the walker stands on its legs, the wasp hovers beating its wings.
    s.SnakeGoesOut(look);
    EXPECT_EQ(walkerFrames, (std::set<std::string>{"walker_1"}));
    EXPECT_EQ(waspFrames, (std::set<std::string>{"wasp_0", "wasp_1"}));

    // Walking: the tripod gait.
    walkerFrames.clear();
    s.Watch(1, look);
    EXPECT_EQ(walkerFrames, (std::set<std::string>{"walker_0", "walker_1", "walker_2"}));

    // Frozen: from the frame after, nothing changes in the drawings either.
    MonsterScene::MonsterClock().SetLocalTimeScale(0);
    s.w.Frames(2);
    walkerFrames.clear();
    waspFrames.clear();
    s.Watch(1, look);
    EXPECT_EQ(walkerFrames.size(), 1u);
    EXPECT_EQ(waspFrames.size(), 1u);
}

} // namespace
} // namespace qt
