// The object pool: buffered copies, reuse before creation, onlyPooled, the real-time return, and
// bad names.

#include "tests/snake/SnakeScene.h"

#include "engine/Time.h"

#include <gtest/gtest.h>

namespace qt {
namespace {

using test::SnakeScene;

/// Idle copies of a template, counted through the pool's own lists.
std::size_t Idle(const ObjectPool& pool, const std::string& name) {
    // Templates and idle lists are parallel: the index of the name is the index of its list.
    for (std::size_t i = 0; i < pool.objectTemplates.size(); ++i)
        if (pool.objectTemplates[i] == name) return pool.pooledObjects[i].size();
    // An unknown name counts as 0, just like a known template whose list is empty.
    return 0;
}

TEST(ObjectPoolTest, StartBuffersInactiveCopiesNamedLikeTheirTemplates) {
    SnakeScene s; // amountToBuffer {4, 1}; the other templates take defaultBufferAmount (3)
    const std::pair<const char*, std::size_t> expected[] = {
        {"SnakeSegment", 4}, {"tapEffect", 1}, {"snakeHitWall", 3}, {"WaterDieEffect", 3}, {"snakeHitMonster", 3}};
    for (const auto& [name, count] : expected) EXPECT_EQ(Idle(*s.pool, name), count) << name;
    for (const auto& list : s.pool->pooledObjects)
        for (const Ref<GameObject>& idle : list) {
            EXPECT_FALSE(idle->activeSelf());
            EXPECT_EQ(idle->transform()->parent(), s.pool->containerObject->transform());
        }
    EXPECT_EQ(s.pool->containerObject->name, "ObjectPool");
}

TEST(ObjectPoolTest, IdleCopiesAreHandedOutBeforeNewOnesAreMade) {
    SnakeScene s;
    // The false allows a new copy when none is idle, and -1 asks for no timed return. With one
    // tapEffect buffered, this call takes the list from 1 to 0.
    GameObject* first = s.pool->GetObjectForType("tapEffect", false, -1);
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->activeSelf());
    EXPECT_EQ(first->transform()->parent(), nullptr);
    EXPECT_EQ(Idle(*s.pool, "tapEffect"), 0u);

    // Counted before the refused request, so a copy made and then dropped into the world would
    // show.
    const std::size_t objects = s.w.world().AllObjects().size();
    EXPECT_EQ(s.pool->GetObjectForType("tapEffect", true, -1), nullptr) << "onlyPooled on an empty list";
    EXPECT_EQ(s.w.world().AllObjects().size(), objects) << "and nothing is made";

    // The list is still empty, but onlyPooled is now false, so a new copy has to be made.
    GameObject* second = s.pool->GetObjectForType("tapEffect", false, -1);
    ASSERT_TRUE(second);
    EXPECT_NE(second, first);
    EXPECT_EQ(second->name, "tapEffect");

    // second stays out, so the list can only hold first. A second entry for it would let two later
    // callers share one object.
    s.pool->PoolObject(first);
    s.pool->PoolObject(first);
    EXPECT_EQ(Idle(*s.pool, "tapEffect"), 1u) << "handed back twice, kept once";
    EXPECT_EQ(s.pool->GetObjectForType("tapEffect", true, -1), first);
}

TEST(ObjectPoolTest, AnEffectReturnsAfterItsDelayInRealTimeWhateverTheTimeScale) {
    SnakeScene s;
    // At scale 0 scaled time stands still, so only a delay counted in real time can run out.
    Time::SetTimeScale(0);
    GameObject* effect = s.pool->GetObjectForType("snakeHitWall", false, 3);
    GameObject* kept = s.pool->GetObjectForType("snakeHitWall", false, -1);
    // The two waits end at 2.9 and 3.1 seconds, on either side of the 3 second delay.
    s.w.Seconds(2.9);
    EXPECT_TRUE(effect->activeSelf());
    s.w.Seconds(0.2);
    EXPECT_FALSE(effect->activeSelf());
    EXPECT_TRUE(kept->activeSelf()) << "-1: never returned by itself";
}

TEST(ObjectPoolTest, UnknownNamesGiveNothingAndChangeNothing) {
    SnakeScene s;
    test::LogCapture log;
    EXPECT_EQ(s.pool->GetObjectForType("NoSuchEffect", false, 3), nullptr);
    EXPECT_TRUE(log.Contains("NoSuchEffect"));

    // An object named after no template must be left as it was: still active and not moved under
    // the container.
    GameObject* stranger = GameObject::Create("Stranger");
    s.pool->PoolObject(stranger);
    EXPECT_TRUE(stranger->activeSelf());
    EXPECT_EQ(stranger->transform()->parent(), nullptr);
    // Handing back null only has to be harmless, so no expectation follows.
    s.pool->PoolObject(nullptr);
}

} // namespace
} // namespace qt
