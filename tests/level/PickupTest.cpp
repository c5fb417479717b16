// What the snake's head collects: food, reverse food, stars, fragments, helmets, diamonds; the
// effects that fly to the HUD, and the level's limits. Each scene runs the snake from a start
// point at the origin, facing right, over pickups laid in its lane.

#include "core/UserData.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/RectTransform.h"
#include "level/StarEffect.h"
#include "snake/MySnake.h"
#include "tests/support/LevelScene.h"

#include <gtest/gtest.h>

#include <functional>

namespace qt {
namespace {

using test::LevelScene;
using Direction = LevelScene::Direction;

// Runs the snake over pickups and checks what that changes in the level's shared state, the user
// record and the HUD. The parameterized test handles one pickup of a kind per row, while the plain
// tests cover what needs several pickups, a death in mid-meal or an effect without a snake. Apart
// from the effect test, a scene is built in the same order: place the start point and pickups,
// call Begin, tap once to start the run, then wait with RunUntil for a condition. The expected
// values are absolute, so each scene relies on the counters and the record starting at zero.
struct PickupCase {
    const char* prefab;
    int score;
    int segments; // body segments afterwards
    bool turnRight;
    bool helmet;
    int star;
    /// The record's counters FoodEat, ReverseFoodEat, ShieldEat.
    int food, reverseFood, shield;
};

// GoogleTest finds this by the argument's namespace, so it must stay beside PickupCase; a failure
// then names the prefab instead of dumping the struct's bytes.
void PrintTo(const PickupCase& c, std::ostream* os) { *os << c.prefab; }

// Instantiated as "Pickups/PickupTest", which keeps it a separate suite from the plain
// TEST(PickupTest, ...) cases below, though they share the name in the source.
class PickupTest : public ::testing::TestWithParam<PickupCase> {};

TEST_P(PickupTest, TheHeadCollectsIt) {
    const PickupCase& c = GetParam();
    LevelScene s;
    s.Place("StartPoint", {0, 0}, Direction::Right);
    // Held through a Ref because the pickup may be destroyed, not just switched off, and the wait
    // below accepts either ending.
    Ref<GameObject> pickup(s.Place(c.prefab, {0.9f, 0}));
    // Lies at height 1.5, out of the snake's lane, so it is only watched and not run into.
    GameObject* symbol = s.Place("ReverseSymbol", {0, 1.5f});
    s.Begin();
    auto* snake = s.head->GetComponent<MySnake>();
    s.Tap();

    ASSERT_TRUE(s.RunUntil([&] { return !pickup || !pickup->activeSelf(); }, 8)) << "still in the level";
    s.w.Frames(2);
    EXPECT_EQ(s.common->score, c.score);
    EXPECT_EQ(static_cast<int>(snake->childList.size()), c.segments);
    EXPECT_EQ(s.common->isTurnRight, c.turnRight);
    // The symbol shows exactly while turning is reversed: of the five rows only ReverseFood sets
    // turnRight to false and so expects it enabled.
    EXPECT_EQ(symbol->GetComponent<SpriteRenderer>()->enabled(), !c.turnRight);
    EXPECT_EQ(s.common->isHaveHelmet, c.helmet);
    EXPECT_EQ(s.common->star, c.star);
    // This counter takes plain food only: the ReverseFood row grows the snake to 3 segments too,
    // yet expects 0 here and 1 in the record's own reverse counter.
    EXPECT_EQ(s.common->foodEat, c.food);
    const UserData& record = UserData::Instance();
    EXPECT_EQ(record.FoodEat(), c.food);
    EXPECT_EQ(record.ReverseFoodEat(), c.reverseFood);
    EXPECT_EQ(record.ShieldEat(), c.shield);
    // A star flies to its HUD slot, which then shows the filled star with a burst right over it.
    if (c.star) {
        ASSERT_TRUE(s.RunUntil([&] { return GameObject::FindGameObjectsWithTag("StarEffect").empty(); }, 6));
        EXPECT_EQ(LevelScene::Image(s.starSlots[0])->sprite, LevelScene::StarSprite());
        GameObject* burst = GameObject::Find("StarParticle");
        ASSERT_NE(burst, nullptr);
        const auto corners = s.starSlots[0]->GetComponent<RectTransform>()->GetWorldCorners();
        // Corners 0 and 2 are diagonal opposites, so their mean is the centre of the slot.
        const Vector2 slotCentre = (corners[0] + corners[2]) / 2;
        // The burst lives in the world and the slot on the screen, so the burst's position is
        // converted before the two are compared, to within 1 on each axis.
        const Vector2 burstOnScreen = s.camera->WorldToScreenPoint(LevelScene::Pos(burst));
        EXPECT_NEAR(burstOnScreen.x, slotCentre.x, 1);
        EXPECT_NEAR(burstOnScreen.y, slotCentre.y, 1);
    }
    // No row collects more than one star, so the second slot must keep its outline in each of
    // them.
    EXPECT_EQ(LevelScene::Image(s.starSlots[1])->sprite, LevelScene::OutlineSprite());
    EXPECT_FALSE(s.common->isCantMove);
}

// After the prefab come score, segments, turnRight, helmet, star, food, reverseFood and shield.
// The Food row reads: 500 points, 3 segments, normal turning, no helmet, no star, one food eaten.
// The prefab also becomes the test's name, so it must be unique and hold only letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Pickups, PickupTest,
                         ::testing::Values(PickupCase{"Food", 500, 3, true, false, 0, 1, 0, 0},
                                           PickupCase{"ReverseFood", 1000, 3, false, false, 0, 0, 1, 0},
                                           PickupCase{"Star", 10000, 2, true, false, 1, 0, 0, 0},
                                           PickupCase{"Helmet", 0, 2, true, true, 0, 0, 0, 1},
                                           PickupCase{"Diamond", 0, 2, true, false, 0, 0, 0, 0}),
                         [](const auto& info) { return std::string(info.param.prefab); });

TEST(PickupTest, FoodShrinksIntoTheMouthAndVanishesAtOnceWhenTheSnakeDies) {
    LevelScene s;
    s.Place("StartPoint", {0, 0}, Direction::Right);
    GameObject* food = s.Place("Food", {0.9f, 0});
    s.Begin();
    s.Tap();
    // Waits on the counter and not on the object, because the food is counted while it is still
    // active and shrinking.
    ASSERT_TRUE(s.RunUntil([&] { return s.common->foodEat == 1; }, 5));
    // The distance at the moment of eating; five frames later it must be smaller, which shows that
    // the food is drawn to the moving head.
    const float before = Vector2::Distance(LevelScene::Pos(food), LevelScene::Pos(s.head));
    s.w.Frames(5);
    EXPECT_TRUE(food->activeSelf());
    EXPECT_LT(food->transform()->localScale().x, 0.9f);
    EXPECT_LT(Vector2::Distance(LevelScene::Pos(food), LevelScene::Pos(s.head)), before);
    // Death in mid-meal: the food is gone the next frame.
    s.manager->ReduceLife();
    s.w.Frames(1);
    EXPECT_FALSE(food->activeSelf());
}

TEST(PickupTest, ThreeFragmentsMakeAStarWithoutItsScore) {
    LevelScene s;
    s.Place("StartPoint", {0, 0}, Direction::Right);
    // The six fragments lie at x = 0.9, 1.2, 1.5, 1.8, 2.1 and 2.4, enough for two stars.
    for (int i = 0; i < 6; ++i) s.Place("StarFragment", {0.9f + 0.3f * i, 0});
    s.Begin();
    s.Tap();

    // The counter runs 1, 2 and then back to 0 as the star count rises, so 2 is the highest value
    // that can be waited for.
    ASSERT_TRUE(s.RunUntil([&] { return s.common->starfragments == 2; }, 8));
    EXPECT_EQ(s.common->star, 0);
    ASSERT_TRUE(s.RunUntil([&] { return s.common->star == 1; }, 3));
    // The third fragment is a star at once: the counter starts again and the end point opens in
    // the next frame, while the merge on the HUD is still to come.
    EXPECT_EQ(s.common->starfragments, 0);
    // A star picked up whole scores 10000, as the table above has it; one made of fragments must
    // add nothing.
    EXPECT_EQ(s.common->score, 0);
    s.w.Frames(1);
    EXPECT_TRUE(s.common->isEndPointOpening);

    ASSERT_TRUE(s.RunUntil([&] { return s.common->star == 2; }, 6));
    EXPECT_EQ(s.common->starfragments, 0);
    EXPECT_EQ(s.common->score, 0);

    // Once every effect has landed and merged: two filled stars, no fragments on the HUD.
    ASSERT_TRUE(s.RunUntil([&] { return GameObject::FindGameObjectsWithTag("StarEffect").empty(); }, 8));
    // The effects being gone marks only their landing; the merge on the HUD needs this further
    // time before the slots are read.
    s.w.Seconds(1.1);
    EXPECT_EQ(LevelScene::Image(s.starSlots[0])->sprite, LevelScene::StarSprite());
    EXPECT_EQ(LevelScene::Image(s.starSlots[1])->sprite, LevelScene::StarSprite());
    EXPECT_EQ(LevelScene::Image(s.starSlots[2])->sprite, LevelScene::OutlineSprite());
    for (GameObject* slot : s.fragmentSlots) EXPECT_FALSE(LevelScene::Image(slot)->enabled()) << slot->name;
    EXPECT_EQ(GameObject::Find("StarFragmentIcon"), nullptr);
}

TEST(PickupTest, AHelmetIsLeftWhileOneIsWorn) {
    LevelScene s;
    s.Place("StartPoint", {0, 0}, Direction::Right);
    GameObject* first = s.Place("Helmet", {0.9f, 0});
    GameObject* second = s.Place("Helmet", {1.5f, 0});
    s.Begin();
    s.Tap();
    // At x = 1.8 the head is 0.3 past the second helmet, so it has had its chance to take it.
    ASSERT_TRUE(s.RunUntil([&] { return LevelScene::Pos(s.head).x > 1.8f; }, 10));
    EXPECT_FALSE(first->activeSelf());
    EXPECT_TRUE(second->activeSelf());
    EXPECT_TRUE(s.common->isHaveHelmet);
    EXPECT_EQ(UserData::Instance().ShieldEat(), 1);
}

TEST(PickupTest, AStarEffectBeyondTheThirdFliesToTheOriginAndFillsNoSlot) {
    LevelScene s;
    s.Begin();
    GameObject* effect = Prefabs::Instantiate("StarEffect", {2, -3}, 0);
    // The index is set before the first frame runs after creation. The HUD has three slots, so 4
    // has none to fly to.
    effect->GetComponent<StarEffect>()->starIndex = 4;
    Ref<GameObject> alive(effect);
    Vector2 last;
    ASSERT_TRUE(s.RunUntil(
        [&] {
            // The position can be read only while the effect exists, so each check stores it and
            // the last value stored is where the flight ended.
            if (alive) last = LevelScene::Pos(alive.get());
            return !alive;
        },
        8));
    // The effect started at (2, -3), about 3.6 from the origin, so ending within 0.5 proves that
    // it flew there.
    EXPECT_LE(last.magnitude(), 0.5f);
    for (GameObject* slot : s.starSlots) EXPECT_EQ(LevelScene::Image(slot)->sprite, LevelScene::OutlineSprite());
}

TEST(PickupTest, TooManyStarsOrFragmentsAreLoggedAndPlayGoesOn) {
    struct Case {
        const char* prefab;
        int count;
        const char* error;
    };
    for (const Case& c : {Case{"Star", 4, " Only have 3 stars on map"},
                          Case{"StarFragment", 10, " Only have 9 star fragments on map"},
                          Case{"StarFragment", 9, nullptr}}) {
        SCOPED_TRACE(c.prefab + std::to_string(c.count));
        LevelScene s;
        s.Place("StartPoint", {0, 0}, Direction::Right);
        for (int i = 0; i < c.count; ++i) s.Place(c.prefab, {0.9f + 0.3f * i, 0});
        // Capture has to start before Begin, since the messages are counted before the snake is
        // even tapped into motion.
        test::LogCapture log;
        s.Begin();
        int errors = 0;
        for (const std::string& line : log.lines())
            if (line.find("Only have") != std::string::npos) {
                ++errors;
                EXPECT_EQ(line, c.error ? c.error : "");
            }
        // One message is due per placed object, not per object over the limit: 4 stars give 4
        // lines and 10 fragments give 10, while exactly 9 fragments give none.
        EXPECT_EQ(errors, c.error ? c.count : 0);
        s.Tap();
        // One collected star or fragment is enough to show that the level still plays.
        ASSERT_TRUE(s.RunUntil([&] { return s.common->star + s.common->starfragments > 0; }, 5));
    }
}

} // namespace
} // namespace qt
