// The start point's placement, its cover and its kill on return; the end point's acceptance rules.
// Every scene starts the snake at a start point at the origin facing right, unless it says otherwise.

#include "engine/physics/BoxCollider2D.h"
#include "level/LevelMap.h"
#include "level/LevelBuilder.h"
#include "snake/EndPointController.h"
#include "snake/StartPointController.h"
#include "tests/support/LevelScene.h"

#include <gtest/gtest.h>

#include <tuple>

namespace qt {
namespace {

using test::LevelScene;
using Direction = LevelScene::Direction;

void ExpectNear(Vector2 actual, Vector2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
}

TEST(StartPointTest, PlacesHeadOneCellOutAndTheSegmentsBehindIt) {
    struct Case {
        Direction direction;
        float angle;
        Vector2 out; // from the start point's centre to the head
    };
    const Case cases[] = {
        {Direction::Right, 270, {0.3f, 0}},
        {Direction::Left, 90, {-0.3f, 0}},
        {Direction::Top, 0, {0, 0.3f}},
        {Direction::Down, 180, {0, -0.3f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.direction));
        LevelScene s;
        const Vector2 start{1.2f, -0.6f};
        s.Place("StartPoint", start, c.direction);
        s.Begin();
        GameObject* mid = GameObject::Find("MidSegment");
        GameObject* last = GameObject::Find("LastSegment");
        ExpectNear(LevelScene::Pos(s.head), start + c.out);
        ExpectNear(LevelScene::Pos(mid), start);
        ExpectNear(LevelScene::Pos(last), start - c.out);
        for (GameObject* part : {s.head, mid, last}) EXPECT_FLOAT_EQ(part->transform()->angle(), c.angle);
    }
}

TEST(StartPointTest, DirectionFromTheLevelMapAndItsBadValues) {
    LevelScene s;
    LevelMap map;
    map.file = "Level9.tmj";
    for (auto [id, prefab, direction] : {std::tuple{4, "StartPoint", 3}, std::tuple{5, "EndPoint", 7}}) {
        LevelObject object;
        object.id = id;
        object.templateName = prefab;
        object.properties = nlohmann::json{{"direction", direction}};
        map.objects.push_back(object);
    }
    test::LogCapture log;
    EXPECT_TRUE(LevelBuilder::Build(map).empty());
    EXPECT_EQ(FindObjectOfType<StartPointController>()->direction, StartPointDirection::Down);
    // Out of range: named in the log, the default kept.
    EXPECT_EQ(FindObjectOfType<EndPointController>()->direction, EndPointDirection::Right);
    EXPECT_TRUE(log.Contains("Level9.tmj: object 5 'EndPoint': property 'direction' must be 0 to 3, not 7"));
}

TEST(StartPointTest, LeavingClosesTheCoverAndComingBackKills) {
    LevelScene s;
    GameObject* start = s.Place("StartPoint", {0, 0}, Direction::Right);
    GameObject* cover = start->transform()->Find("StartPointCover")->gameObject();
    s.Begin();
    test::LogCapture log;

    // Touching the start point before leaving it is harmless; leaving it is noticed at once and
    // the cover closes 0.5 s later.
    s.Tap();
    ASSERT_TRUE(s.RunUntil([&] { return s.common->isSnakeGoOut; }, 1));
    const double leftAt = s.Now();
    EXPECT_FALSE(s.common->isCantMove);
    EXPECT_FALSE(cover->activeSelf());
    ASSERT_TRUE(s.RunUntil([&] { return cover->activeSelf(); }, 1));
    EXPECT_NEAR(s.Now() - leftAt, 0.5, 0.02);

    // A U-turn (down, then left) brings the head back past the start point: a life is lost.
    s.w.Seconds(1.2);
    s.Tap();
    s.w.Seconds(1.5);
    s.Tap();
    EXPECT_FLOAT_EQ(s.head->transform()->angle(), 90);
    ASSERT_TRUE(s.RunUntil([&] { return s.common->isCantMove; }, 4));
    EXPECT_TRUE(log.Contains("HIT"));
    EXPECT_EQ(s.common->life, 1);
    EXPECT_LT(LevelScene::Pos(s.head).magnitude(), 0.33f);
}

/// A straight run from the start point into an end point 1.8 to the right, with or without a
/// star on the way.
struct EndCase {
    const char* what;
    bool star;
    Direction mouth;
    bool completes;
    bool wrongDirection;
};

void PrintTo(const EndCase& c, std::ostream* os) { *os << c.what; }

class EndPointTest : public ::testing::TestWithParam<EndCase> {};

TEST_P(EndPointTest, EntersOnlyWithAStarStraightIntoTheMouth) {
    const EndCase& c = GetParam();
    LevelScene s;
    s.Place("StartPoint", {0, 0}, Direction::Right);
    if (c.star) s.Place("Star", {0.9f, 0});
    GameObject* end = s.Place("EndPoint", {1.8f, 0}, c.mouth);
    auto* box = end->GetComponent<BoxCollider2D>();
    s.Begin();
    test::LogCapture log;
    s.Tap();

    // The closed end point's trigger is wide and shifted; it narrows the frame after the star.
    s.w.Frames(1);
    EXPECT_EQ(box->size(), (Vector2{0.5f, 0.6f}));
    EXPECT_EQ(box->offset(), (Vector2{0.1f, 0}));
    if (c.star) {
        ASSERT_TRUE(s.RunUntil([&] { return s.common->star == 1; }, 6));
        s.w.Frames(1);
        EXPECT_TRUE(s.common->isEndPointOpening);
        EXPECT_EQ(box->size(), (Vector2{0.2f, 0.6f}));
        EXPECT_EQ(box->offset(), (Vector2{0, 0}));
    }

    ASSERT_TRUE(s.RunUntil([&] { return s.common->isCantMove; }, 10));
    EXPECT_EQ(s.common->isMapCompleted, c.completes);
    EXPECT_EQ(s.common->life, c.completes ? 0 : 1);
    EXPECT_EQ(log.Contains("Wrong Direction"), c.wrongDirection);
    EXPECT_EQ(log.Contains("Direction:90"), c.wrongDirection);
    EXPECT_EQ(MapManager::Instance()->CheckLevel(1), c.completes);
    // The snake has stopped either way.
    const Vector2 stopped = LevelScene::Pos(s.head);
    s.w.Frames(30);
    EXPECT_EQ(LevelScene::Pos(s.head), stopped);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EndPointTest,
    ::testing::Values(EndCase{"NoStarIntoTheMouth", false, Direction::Left, false, false},
                      EndCase{"StarFromTheSide", true, Direction::Top, false, true},
                      EndCase{"StarStraightIntoTheMouth", true, Direction::Left, true, false}),
    [](const auto& info) { return std::string(info.param.what); });

} // namespace
} // namespace qt
