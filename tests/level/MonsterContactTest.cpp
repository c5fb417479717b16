// The snake's head meeting a monster: a life lost with the hit effect, unless the immortality
// booster is on; the helmet does not help. The circler buzzes as it bites.

#include "core/Settings.h"
#include "tests/level/MonsterScene.h"

namespace qt {
namespace {

using test::LevelScene;
using test::MonsterScene;
using test::SoundWatch;

enum class Protection { None, Helmet, Immortal };

TEST(MonsterContactTest, ImmortalityProtectsFromEveryMonsterAHelmetDoesNot) {
    struct Kind {
        const char* prefab;
        Vector2 position;
        nlohmann::json properties;
    };
    // Each monster is on the snake's way along y = 0: the walker comes towards it on a long slow
    // leg, the circler spins on a small circle, the fish and the bird have no path and never move.
    const Kind kinds[] = {
        {"Monster", {1.6f, 0}, {{"direction", 0}, {"patrolRange", 0.9}, {"timeToMove", 4}}},
        {"MonsterCircle", {1.3f, 0}, {{"direction", 1}, {"radius", 0.05}}},
        {"MonsterFish", {1.3f, 0}, nlohmann::json::object()},
        {"MonsterPath", {1.3f, 0}, nlohmann::json::object()},
    };
    for (const Kind& kind : kinds) {
        for (Protection protection : {Protection::None, Protection::Helmet, Protection::Immortal}) {
            SCOPED_TRACE(std::string(kind.prefab) + " protection " + std::to_string(static_cast<int>(protection)));
            const bool circler = std::string(kind.prefab) == "MonsterCircle";
            MonsterScene s;
            s.Place("StartPoint", {0, 0}, MonsterScene::Direction::Right);
            if (protection == Protection::Helmet) s.Place("Helmet", {0.6f, 0});
            GameObject* monster = s.PlaceMonster(kind.prefab, kind.position, kind.properties);
            s.Begin();
            if (protection == Protection::Immortal) s.common->isImmortal = true;
            SoundWatch bee(SoundID::Bee);
            s.Tap();

            // Until the head is well past the monster, or dead.
            const bool dead = s.RunUntil(
                [&] {
                    bee.Look(s.Now());
                    return s.common->isCantMove || LevelScene::Pos(s.head).x > 2.2f;
                },
                12);
            ASSERT_TRUE(dead || LevelScene::Pos(s.head).x > 2.2f);
            if (protection == Protection::Helmet) {
                EXPECT_TRUE(s.common->isHaveHelmet) << "the helmet was on";
            }
            if (protection == Protection::Immortal) {
                EXPECT_FALSE(s.common->isCantMove);
                EXPECT_EQ(s.common->life, 0);
                EXPECT_FALSE(GameObject::Find(Settings::SnakeHitMonsterPool)) << "no hit effect";
                if (circler) {
                    EXPECT_TRUE(bee.starts.empty()) << "the circler did not bite";
                }
                continue;
            }
            EXPECT_TRUE(s.common->isCantMove);
            EXPECT_EQ(s.common->life, 1);
            EXPECT_LT(Vector2::Distance(LevelScene::Pos(s.head), LevelScene::Pos(monster)), 0.35f);
            // The hit effect shows at the head.
            GameObject* hit = GameObject::Find(Settings::SnakeHitMonsterPool);
            ASSERT_NE(hit, nullptr);
            EXPECT_TRUE(hit->activeInHierarchy());
            EXPECT_EQ(LevelScene::Pos(hit), LevelScene::Pos(s.head));
            // Only the circler buzzes as it bites (the walker's Bee is for its later legs, and
            // this walker bites during its first).
            EXPECT_EQ(bee.starts.size(), circler ? 1u : 0u);
        }
    }
}

} // namespace
} // namespace qt
