// The four monsters on a hand-built level: still until the snake has left the start point, then
// the walker's legs and its Bee, the circler's orbit, and the closed paths of the fish and the bird
// with their sounds.

#include "tests/level/MonsterScene.h"

#include <cmath>

namespace qt {
namespace {

using test::MonsterScene;
using test::Pose;
using test::SoundWatch;

constexpr double kFrame = test::TestWorld::kFrame;

TEST(MonsterPatrolTest, EveryMonsterHoldsStillUntilTheSnakeHasLeftTheStartPoint) {
    MonsterScene s;
    std::vector<GameObject*> monsters = {
        s.PlaceMonster("Monster", {-1, 2}, {{"direction", 2}, {"patrolRange", 1.5}}),
        s.PlaceMonster("MonsterCircle", {1, 2}),
        s.PlaceMonster("MonsterFish", {-1, -1}, {{"listPath", "0,4"}, {"timeRestPerPath", 0.5}}),
        s.PlaceMonster("MonsterPath", {1.5f, -1}, {{"listPath", "0,4"}, {"timeRestPerPath", 0.5}}, 270),
    };
    std::vector<Pose> created;
    for (GameObject* m : monsters) created.push_back(Pose::Of(m));
    std::vector<SoundWatch> sounds = {SoundWatch(SoundID::Bee), SoundWatch(SoundID::Whale), SoundWatch(SoundID::Raven)};
    auto stillAndSilent = [&](double now) {
        for (std::size_t i = 0; i < monsters.size(); ++i)
            ASSERT_EQ(Pose::Of(monsters[i]), created[i]) << monsters[i]->name << " at " << now;
        for (SoundWatch& sound : sounds) {
            sound.Look(now);
            ASSERT_TRUE(sound.starts.empty()) << now;
        }
    };

    // Three seconds of the level before the first tap, then the snake crawling out of the start.
    s.Place("StartPoint", {-2.7f, -5}, MonsterScene::Direction::Right);
    s.Begin();
    s.Watch(3, stillAndSilent);
    s.Tap();
    ASSERT_TRUE(s.RunUntil(
        [&] {
            if (s.common->isSnakeGoOut) return true;
            stillAndSilent(s.Now());
            return false;
        },
        2));

    // Out: the walker and the circler set off at once, the bird after its rest, the fish leaps out
    // after its rest and glides 4 s later.
    std::vector<double> firstMove(monsters.size(), -1);
    const double out = s.Now();
    s.Watch(6, [&](double now) {
        for (std::size_t i = 0; i < monsters.size(); ++i)
            if (firstMove[i] < 0 && !(Pose::Of(monsters[i]) == created[i])) firstMove[i] = now - out;
    });
    EXPECT_LE(firstMove[0], 2 * kFrame);
    EXPECT_LE(firstMove[1], 2 * kFrame);
    EXPECT_NEAR(firstMove[2], 0.5 + 4, 3 * kFrame);
    EXPECT_NEAR(firstMove[3], 0.5, 3 * kFrame);
}

/// Frames at which the object arrived at one of `points` (having been elsewhere the frame before).
struct Arrival {
    double time;
    int point;
    float angle; ///< the facing on arrival
};

TEST(MonsterPatrolTest, TheWalkerGoesOutAndBackWithBeeAtTheStartOfEveryLegAfterTheFirst) {
    MonsterScene s;
    GameObject* walker = s.PlaceMonster("Monster", {0, 1}, {{"direction", 2}, {"patrolRange", 2}});
    SoundWatch bee(SoundID::Bee);
    const Vector2 start{0, 1}, far{0, 3};
    std::vector<Arrival> arrivals;
    float lowest = 1, highest = 1;
    bool wasAtEnd = true;
    auto look = [&](double now) {
        bee.Look(now);
        const Vector2 at = walker->transform()->position();
        ASSERT_NEAR(at.x, 0, 1e-6);
        lowest = std::min(lowest, at.y);
        highest = std::max(highest, at.y);
        const bool atEnd = at == start || at == far;
        if (atEnd && !wasAtEnd) arrivals.push_back({now, at == far ? 1 : 0, walker->transform()->angle()});
        wasAtEnd = atEnd;
    };
    const double out = s.SnakeGoesOut(look);
    s.Watch(4.5, look);

    // Up to y + 2 first, then down, then up …, never beyond the two ends.
    EXPECT_GE(lowest, 1 - 1e-5);
    EXPECT_LE(highest, 3 + 1e-5);
    ASSERT_GE(arrivals.size(), 4u);
    ASSERT_EQ(bee.starts.size(), arrivals.size());
    for (std::size_t i = 0; i < arrivals.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(arrivals[i].point, i % 2 == 0 ? 1 : 0);
        // A leg of base duration 1 advances by the fixed step (0.02) once a frame: 50 frames, the
        // first in the frame it starts. The first starts as the snake goes out, and each later one
        // at the next physics step after the frame that finds the walker arrived, with Bee.
        const double legStart = i == 0 ? out : bee.starts[i - 1];
        EXPECT_NEAR(arrivals[i].time - legStart, 49 * kFrame, 0.5 * kFrame);
        EXPECT_GT(bee.starts[i] - arrivals[i].time, 1.5 * kFrame);
        EXPECT_LT(bee.starts[i] - arrivals[i].time, 3.5 * kFrame);
    }

    // It turns half round at each end, during the next leg: it arrives at the far point still
    // facing up, back at the start facing down, and so on.
    for (std::size_t i = 0; i < arrivals.size(); ++i)
        EXPECT_LT(Rotation::Angle(arrivals[i].angle, i % 2 == 0 ? 0.0f : 180.0f), 5) << i << ": " << arrivals[i].angle;
}

TEST(MonsterPatrolTest, AWalkerOnShortLegsKeepsItsTwoHeadingsOverAMinute) {
    // Legs shorter than a half turn cut each turn short; the facing at every arrival stays within
    // that shortfall of the leg's heading instead of drifting further leg by leg.
    for (const float angle : {0.0f, 90.0f}) {
        SCOPED_TRACE(angle);
        MonsterScene s;
        const Vector2 start{0, 1};
        const int direction = angle == 0 ? 2 : 0; // facing up walks up; facing left walks left
        GameObject* walker =
            s.PlaceMonster("Monster", start, {{"direction", direction}, {"patrolRange", 1}, {"timeToMove", 1}}, angle);
        float worst = 0;
        int arrivals = 0;
        bool wasAtEnd = true;
        auto look = [&](double) {
            const Vector2 at = walker->transform()->position();
            const bool atStart = at == start, atEnd = atStart || Vector2::Distance(at, start) > 1 - 1e-5f;
            if (atEnd && !wasAtEnd) {
                ++arrivals;
                // Arriving at the far point it still faces out; back at the start, it faces back.
                const float leg = atStart ? angle + 180 : angle;
                worst = std::max(worst, Rotation::Angle(walker->transform()->angle(), leg));
            }
            wasAtEnd = atEnd;
        };
        s.SnakeGoesOut(look);
        s.Watch(70, look);
        EXPECT_GT(arrivals, 60);
        EXPECT_LT(worst, 2) << "after " << arrivals << " legs";
    }
}

TEST(MonsterPatrolTest, ACirclerOrbitsClockwiseAt65DegreesPerSecondOneUnitFromItsCentreFacingAlong) {
    MonsterScene s;
    // Default speed and radius; the centre 1 below the start point.
    GameObject* circler = s.PlaceMonster("MonsterCircle", {0, 1}, {{"direction", 3}});
    const Vector2 center{0, 0};
    auto bearing = [&] {
        const Vector2 d = circler->transform()->position() - center;
        return std::atan2(d.y, d.x) * Mathf::Rad2Deg;
    };
    EXPECT_NEAR(Vector2::Distance(circler->transform()->position(), center), 1, 1e-6);
    s.SnakeGoesOut();

    // Over 3 s of frames: 195 degrees clockwise round the centre, the facing turning alike.
    float swept = 0, turned = 0, lastBearing = bearing(), lastFacing = circler->transform()->angle();
    s.Watch(3, [&](double) {
        ASSERT_NEAR(Vector2::Distance(circler->transform()->position(), center), 1, 1e-4);
        swept += Mathf::DeltaAngle(lastBearing, bearing());
        turned += Mathf::DeltaAngle(lastFacing, circler->transform()->angle());
        lastBearing = bearing();
        lastFacing = circler->transform()->angle();
    });
    EXPECT_NEAR(swept, -195, 0.05);
    EXPECT_NEAR(turned, -195, 0.05);
}

TEST(MonsterPatrolTest, TheFishAndTheBirdFollowTheirClosedPathsWithTheirSoundsAtEachMove) {
    struct Case {
        const char* prefab;
        SoundID sound;
        /// The side of the drawing that points the way it goes: up for the fish, left for the bird.
        Vector2 front;
        /// Monster seconds between landing and the next set-off, besides the rest and the aim turn.
        double wait;
    };
    const Case cases[] = {
        {"MonsterFish", SoundID::Whale, Vector2::up(), 4},
        {"MonsterPath", SoundID::Raven, Vector2::left(), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.prefab);
        MonsterScene s;
        // Two path points: 5 cells up, then 4 cells right of that. The bird starts facing its way.
        const Vector2 origin{-1, -2}, p0{-1, -0.5f}, p1{0.2f, -0.5f};
        GameObject* monster = s.PlaceMonster(c.prefab, origin,
                                             {{"listPath", "0,5;4,5"}, {"timeRestPerPath", 0.5}, {"timeToMove", 1}},
                                             std::string(c.prefab) == "MonsterPath" ? 270 : 0);
        const Vector2 points[] = {origin, p0, p1};
        std::vector<Arrival> arrivals;
        std::vector<Vector2> headings; // the way the drawing's front points on each arrival
        SoundWatch sound(c.sound);
        int wasAt = 0;
        auto look = [&](double now) {
            sound.Look(now);
            const Vector2 at = monster->transform()->position();
            int atPoint = -1;
            for (int i = 0; i < 3; ++i)
                if (at == points[i]) atPoint = i;
            if (atPoint >= 0 && atPoint != wasAt) {
                arrivals.push_back({now, atPoint, monster->transform()->angle()});
                headings.push_back(monster->transform()->TransformDirection(c.front));
            }
            if (atPoint >= 0) wasAt = atPoint;
        };
        s.SnakeGoesOut(look);
        ASSERT_TRUE(s.RunUntil(
            [&] {
                look(s.Now());
                return arrivals.size() == 4;
            },
            60));
        s.Watch(0.5, look);

        // The closed path: the first point, the second, back to where it was made, and round again.
        const int order[] = {1, 2, 0, 1};
        int from = 0;
        for (std::size_t i = 0; i < 4; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(arrivals[i].point, order[i]);
            // It arrives facing the way it went.
            const Vector2 way = (points[order[i]] - points[from]).normalized();
            EXPECT_GT(Vector2::Dot(headings[i], way), std::cos(5 * Mathf::Deg2Rad));
            from = order[i];
        }

        // Each move's sound: the fish's Whale as it leaps out (4 s and the 50-frame glide before it
        // lands) and as it lands, the bird's Raven as it takes off (the flight before it lands).
        const double glide = 49 * kFrame;
        const bool fish = c.sound == SoundID::Whale;
        ASSERT_EQ(sound.starts.size(), fish ? 8u : 4u);
        for (std::size_t i = 0; i < 4; ++i) {
            SCOPED_TRACE(i);
            const double setOff = fish ? sound.starts[2 * i] : sound.starts[i];
            EXPECT_NEAR(arrivals[i].time - setOff, c.wait + glide, 2.5 * kFrame);
            if (fish) {
                EXPECT_NEAR(sound.starts[2 * i + 1] - arrivals[i].time, kFrame, 0.5 * kFrame) << "the landing";
            }
            // Before the next set-off: the wait after landing, then the rest.
            if (i + 1 < 4) {
                const double nextSetOff = fish ? sound.starts[2 * i + 2] : sound.starts[i + 1];
                EXPECT_GT(nextSetOff - arrivals[i].time, c.wait + 0.5);
            }
        }
    }
}

} // namespace
} // namespace qt
