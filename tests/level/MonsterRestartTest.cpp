// A lost life and the restart tap: the monsters stand still while the snake is dead, are back
// where they were made after the restart, wait for the snake to leave the start point again, and
// one removed by the monster hunter stays removed.

#include "tests/level/MonsterScene.h"

namespace qt {
namespace {

using test::MonsterScene;
using test::Pose;
using test::SoundWatch;

constexpr double kFrame = test::TestWorld::kFrame;

TEST(MonsterRestartTest, AfterARestartEveryMonsterIsBackWhereItWasMadeAndWaitsForTheSnake) {
    MonsterScene s;
    GameObject* walker = s.PlaceMonster("Monster", {-2, 1}, {{"direction", 1}, {"patrolRange", 1.5}}, 270);
    GameObject* circler = s.PlaceMonster("MonsterCircle", {0, 1});
    GameObject* fish = s.PlaceMonster("MonsterFish", {1, -2}, {{"listPath", "0,5;4,5"}, {"timeRestPerPath", 0.2}});
    GameObject* bird =
        s.PlaceMonster("MonsterPath", {2, 2}, {{"listPath", "-4,0;-4,-4"}, {"timeRestPerPath", 0.2}}, 0);
    GameObject* hunted = s.PlaceMonster("Monster", {-2, 3}, {{"direction", 1}});
    const std::vector<GameObject*> monsters = {walker, circler, fish, bird};
    std::vector<Pose> made;
    for (GameObject* m : monsters) made.push_back(Pose::Of(m));

    // The snake dies 6.5 s after going out: the walker mid-leg, the fish out of the water at its
    // first point, the bird on its second flight.
    s.SnakeGoesOut();
    hunted->SetActive(false); // the monster hunter's victim
    s.w.Seconds(6.5);
    for (std::size_t i = 0; i < monsters.size(); ++i) ASSERT_FALSE(Pose::Of(monsters[i]) == made[i]) << i;
    s.manager->ReduceLife();

    // While the snake is dead nothing moves.
    std::vector<Pose> died;
    for (GameObject* m : monsters) died.push_back(Pose::Of(m));
    s.Watch(0.6, [&](double now) {
        for (std::size_t i = 0; i < monsters.size(); ++i) ASSERT_EQ(Pose::Of(monsters[i]), died[i]) << i << " " << now;
    });

    // The restart tap: every monster is where it was made (the fish and the bird keep their
    // facing), and stays there until the snake has left the start point again.
    s.Tap();
    ASSERT_FALSE(s.common->isCantMove);
    auto backWhereMade = [&](double now) {
        EXPECT_EQ(Pose::Of(walker), made[0]) << now;
        EXPECT_EQ(Pose::Of(circler), made[1]) << now;
        EXPECT_EQ(fish->transform()->position(), made[2].position) << now;
        EXPECT_EQ(bird->transform()->position(), made[3].position) << now;
    };
    backWhereMade(s.Now());
    SoundWatch bee(SoundID::Bee), raven(SoundID::Raven);
    ASSERT_TRUE(s.RunUntil(
        [&] {
            if (s.common->isSnakeGoOut) return true;
            backWhereMade(s.Now());
            bee.Look(s.Now());
            return false;
        },
        2));
    EXPECT_TRUE(bee.starts.empty());
    EXPECT_FALSE(hunted->activeSelf()) << "the hunted monster does not come back";

    // Out again: the walker heads for its far point, with Bee this time; the bird rests, turns
    // towards its first point and flies there first.
    const double out = s.Now();
    const Vector2 walkerFar{-0.5f, 1};
    double walkerAtFar = -1;
    s.Watch(2, [&](double now) {
        bee.Look(now);
        raven.Look(now);
        if (walkerAtFar < 0 && walker->transform()->position() == walkerFar) walkerAtFar = now - out;
        if (walkerAtFar < 0) {
            ASSERT_GE(walker->transform()->position().x, made[0].position.x) << now;
        }
    });
    EXPECT_NEAR(walkerAtFar, 50 * kFrame, 2 * kFrame);
    ASSERT_FALSE(bee.starts.empty());
    EXPECT_NEAR(bee.starts.front(), out, 3 * kFrame);
    ASSERT_EQ(raven.starts.size(), 1u);
    EXPECT_GT(raven.starts.front() - out, 0.2);
    EXPECT_LT(bird->transform()->position().x, 2 - 0.5f) << "on its way to (0.8, 2)";
    EXPECT_NEAR(bird->transform()->position().y, 2, 1e-5);
}

} // namespace
} // namespace qt
