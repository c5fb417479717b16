// What the head shows: its look for food, the eat animation, the helmet glow, the turn-sense
// indicator, the sprint effect of the skin, the hit effects, and the skin itself.

#include "tests/snake/SnakeScene.h"

#include "core/UserData.h"
#include "engine/animation/Animator.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Resources.h"
#include "engine/render/SpriteRenderer.h"
#include "level/FoodController.h"
#include "meta/ReSkinAnimation.h"

#include <gtest/gtest.h>

namespace qt {
namespace {

using test::SnakeScene;

/// Chooses a skin for one test and puts skin 0 back afterwards.
class SkinChoice {
public:
    // The selection lives in a singleton that outlasts the scene. Declare a SkinChoice before the
    // SnakeScene: the scene then starts with the chosen skin and is destroyed before the skin goes
    // back to 0.
    explicit SkinChoice(int skin) { UserData::Instance().SetSelectedSkinIndex(skin); }
    // Runs even when an ASSERT leaves the test early, so a failure does not pass its skin on to
    // the next test.
    ~SkinChoice() { UserData::Instance().SetSelectedSkinIndex(0); }
};

TEST(SnakeHeadTest, FoodWithinReachMakesTheHeadLookAndTheTongueFlick) {
    SnakeScene s;
    auto* animator = s.head->GetComponent<Animator>();
    Transform* tongue = s.head->transform()->Find("Toungle");
    GameObject* food = GameObject::Create("Food");
    food->tag = "Food";
    food->transform()->SetPosition({0, 0.3f}); // in sight, not touching the head
    // With its centre at y 0.3, the food spans y 0.25 to 0.35.
    food->AddComponent<CircleCollider2D>()->SetRadius(0.05f);
    auto* controller = food->AddComponent<FoodController>();
    s.w.Frames(2);
    EXPECT_TRUE(s.snake->isNearFood);
    EXPECT_TRUE(animator->GetBool("SnakeSeeFood"));
    EXPECT_EQ(animator->GetCurrentStateName(), "SeeFood");
    s.w.Seconds(0.1);
    EXPECT_GT(tongue->localScale().y, 0.2f) << "the tongue is out";

    // The food object stays where it is; the flag alone has to end the looking and pull the tongue
    // in.
    controller->isEaten = true;
    s.w.Frames(2);
    EXPECT_FALSE(s.snake->isNearFood);
    EXPECT_EQ(animator->GetCurrentStateName(), "Idle");
    EXPECT_FLOAT_EQ(tongue->localScale().y, 0);

    // Makes the food edible again, so that only isCantMove can be what keeps the head from
    // looking.
    controller->isEaten = false;
    s.common->isCantMove = true;
    s.w.Frames(2);
    EXPECT_FALSE(s.snake->isNearFood) << "a dead snake looks at nothing";
}

TEST(SnakeHeadTest, EatingSwellsTheHeadForAMoment) {
    SnakeScene s;
    auto* animator = s.head->GetComponent<Animator>();
    // The swelling is read from the head's first child, not from the head's own transform.
    Transform* headSprite = s.head->transform()->GetChild(0);
    s.snake->PlaySnakeEffect();
    s.w.Frames(1);
    EXPECT_EQ(animator->GetCurrentStateName(), "Eat");
    s.w.Seconds(0.1);
    EXPECT_GT(headSprite->localScale().x, 1.05f);
    // 0.6 seconds after the eat animation was seen to start, it must have ended by itself and left
    // the scale at exactly 1.
    s.w.Seconds(0.5);
    EXPECT_EQ(animator->GetCurrentStateName(), "Idle");
    EXPECT_FLOAT_EQ(headSprite->localScale().x, 1);
}

TEST(SnakeHeadTest, TheHelmetGlowsExactlyWhileTheSnakeWearsOne) {
    SnakeScene s;
    ParticleSystem* stars = s.snake->helmetStarPS.get();
    ParticleSystem* ring = s.snake->helmetRingPS.get();
    // Gives a wrongly enabled emitter time to show particles. Counts are never negative, so a sum
    // of 0 means that both systems are empty.
    s.w.Seconds(0.5);
    EXPECT_EQ(stars->particleCount() + ring->particleCount(), 0);
    s.common->isHaveHelmet = true;
    s.w.Seconds(0.5);
    EXPECT_TRUE(stars->emission.enabled && ring->emission.enabled);
    EXPECT_GT(stars->particleCount(), 0);
    s.snake->DestroyHelmet();
    // Only emission is checked after the helmet is gone, because particles already in the air can
    // outlive the switch.
    s.w.Frames(1);
    EXPECT_FALSE(s.common->isHaveHelmet);
    EXPECT_FALSE(stars->emission.enabled || ring->emission.enabled);
}

TEST(SnakeHeadTest, TheTurnSenseIndicatorShowsTheSenseForTwoSeconds) {
    SnakeScene s;
    GameObject* indicator = s.snake->snakeDirection.get();
    auto* arrow = indicator->GetComponent<SpriteRenderer>();
    EXPECT_FALSE(indicator->activeSelf());

    // The sense has to be set before ShowDirection for the arrow to show it.
    s.common->isTurnRight = false;
    s.snake->ShowDirection();
    s.w.Frames(1);
    EXPECT_TRUE(indicator->activeSelf());
    EXPECT_TRUE(arrow->flipX()) << "counter-clockwise";
    s.w.Seconds(1.5);
    s.common->isTurnRight = true;
    s.snake->ShowDirection(); // starts the two seconds again
    s.w.Frames(1);
    EXPECT_FALSE(arrow->flipX()) << "clockwise";
    // That is about 3.3 seconds after the first call but 1.8 after the second. Had the second call
    // not restarted the time, the indicator would have gone at 2. The next 0.3 seconds pass the
    // new limit.
    s.w.Seconds(1.8);
    EXPECT_TRUE(indicator->activeSelf());
    s.w.Seconds(0.3);
    EXPECT_FALSE(indicator->activeSelf());
}

TEST(SnakeHeadTest, TheSprintEffectIsChosenByTheSkinAndStreamsBehindTheHead) {
    struct Case {
        int skin;
        const char* effect;
    };
    // Each row gets its own scene. The skins share three effects: 0 and 3 sparkle, 4, 6 and 8
    // bubble, 5 and 7 flame.
    for (const Case c : {Case{0, "SprintSparkle"}, {3, "SprintSparkle"}, {4, "SprintBubble"}, {6, "SprintBubble"},
                         {8, "SprintBubble"}, {5, "SprintFlame"}, {7, "SprintFlame"}}) {
        SkinChoice skin(c.skin);
        SnakeScene s;
        s.snake->InitSprintEffect();
        GameObject* effect = s.snake->sprintEffect.get();
        ASSERT_TRUE(effect) << c.skin;
        EXPECT_EQ(effect->name, c.effect) << "skin " << c.skin;
        EXPECT_EQ(effect->transform()->parent(), s.head->transform());
        EXPECT_FLOAT_EQ(effect->transform()->angle(), 180) << "facing backwards";
        auto* particles = effect->GetComponent<ParticleSystem>();
        // InitSprintEffect only attaches the effect; nothing may stream until ShowSprintEffect.
        EXPECT_FALSE(particles->emission.enabled);
        s.snake->ShowSprintEffect();
        s.w.Seconds(0.3);
        EXPECT_GT(particles->particleCount(), 0);
        // The snake was never set moving and its head points up, so behind means a lower y. The
        // 0.01 allows for particles born right at the head.
        for (const auto& p : particles->particles()) EXPECT_LT(p.position.y, s.Pos(s.head).y + 0.01f) << "behind";
        s.snake->HideSprintEffect();
        EXPECT_FALSE(particles->emission.enabled);
    }
}

TEST(SnakeHeadTest, HitEffectsBurstWhereTheHeadIsEachTimeTheyAreTaken) {
    struct Case {
        // A pointer to member lets one loop drive the three Add methods, each paired with the pool
        // template it should take.
        void (MySnake::*add)();
        const char* pool;
    };
    for (const Case c : {Case{&MySnake::AddSmoke, "snakeHitWall"}, {&MySnake::AddWater, "WaterDieEffect"},
                         {&MySnake::AddHit, "snakeHitMonster"}}) {
        SnakeScene s;
        // The third place repeats the first, so a copy that comes back from the pool must burst
        // again and not just once. The two places lie about 4.2 apart, so particles left at the
        // old one cannot count within 0.3 of the new.
        for (Vector2 at : {Vector2{1, 2}, Vector2{-2, -1}, Vector2{1, 2}}) {
            s.head->transform()->SetPosition(at);
            (s.snake->*c.add)();
            s.w.Frames(1);
            // Each comparison adds 1 for a particle near the head. Only active copies are
            // searched, as idle ones carry the same name.
            int near = 0;
            for (GameObject* object : s.w.world().AllObjects())
                if (object->name == c.pool && object->activeInHierarchy())
                    for (auto* system : object->GetComponentsInChildren<ParticleSystem>())
                        for (const auto& p : system->particles()) near += Vector2::Distance(p.position, at) < 0.3f;
            EXPECT_GT(near, 3) << c.pool << " at " << at.x << ", " << at.y;
            s.w.Seconds(3.1); // back to the pool
        }
        // Shows that the copy from the last burst went back as well.
        EXPECT_EQ(s.ActiveCount(c.pool), 0) << c.pool;
    }
}

TEST(SnakeHeadTest, TheChosenSkinDressesTheBodyAndTheTongueAndTheTailShowsItsTip) {
    // Without the built atlas there are no skin textures to compare, so the test is skipped, not
    // failed.
    if (Resources::Resolve("Snake/Skin1.atlas.json", "").empty()) GTEST_SKIP() << "the snake art is not built";
    SkinChoice skin(1);
    SnakeScene s;
    // Adds a segment that came from the pool, so the skin is checked on it as well as on the two
    // built-in ones.
    s.snake->AddChild();
    s.w.Frames(2);
    auto texture = [](GameObject* object) {
        return object->GetComponentInChildren<SpriteRenderer>()->sprite()->texture()->name();
    };
    for (GameObject* part : {s.mid, s.last, s.snake->lastChild.get()})
        EXPECT_NE(texture(part).find("Skin1"), std::string::npos) << part->name;
    GameObject* tongue = s.head->transform()->Find("Toungle")->gameObject();
    EXPECT_NE(texture(tongue).find("Skin1"), std::string::npos);

    for (GameObject* part : {s.mid, s.last, s.snake->lastChild.get()}) {
        // Body and tip are two renderers on the same segment, and isTail decides which is enabled.
        // The true also finds renderers on inactive objects, so the count of 2 does not depend on
        // what is showing.
        auto renderers = part->GetComponentsInChildren<SpriteRenderer>(true);
        ASSERT_EQ(renderers.size(), 2u);
        const bool tail = s.Segment(part)->isTail;
        EXPECT_EQ(renderers[0]->sprite()->name(), "than");
        EXPECT_EQ(renderers[0]->enabled(), !tail) << part->name;
        EXPECT_EQ(renderers[1]->sprite()->name(), "duoi");
        EXPECT_EQ(renderers[1]->enabled(), tail) << part->name;
    }

    // Frames the head's animation sets in the default look show in the skin, each time (the game
    // gives the head its skin as it makes the snake).
    s.head->GetComponent<ReSkinAnimation>()->spriteSheetName = "Skin1";
    auto* face = s.head->GetComponentInChildren<SpriteRenderer>();
    const std::string faceName = face->sprite()->name();
    // The second round shows that the skin is put on again after each change of frame, not just
    // once.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        // Stands in for the animation: the same frame name, but from the default sheet.
        face->SetSprite(Resources::LoadSheet("Snake/Skin0")->GetSprite(faceName));
        // Proves that the face really left Skin1; otherwise the check after the frame would pass
        // with nothing swapped.
        ASSERT_NE(face->sprite()->texture()->name().find("Skin0"), std::string::npos);
        s.w.Frames(1);
        EXPECT_NE(face->sprite()->texture()->name().find("Skin1"), std::string::npos);
        EXPECT_EQ(face->sprite()->name(), faceName);
    }
}

} // namespace
} // namespace qt
