// A life of the snake with the level manager: the head running into its own body dies once, and
// a tap on the dead snake restarts the life with the two built-in segments.

#include "tests/snake/SnakeScene.h"

#include <gtest/gtest.h>

namespace qt {
namespace {

using test::SnakeScene;

TEST(SnakeLifeTest, TheHeadRunningIntoItsBodyDiesAndATapRestartsTheLife) {
    test::LogCapture quiet; // the scene has no start or end point
    SnakeScene s(SnakeScene::Maker::LevelManager);
    ASSERT_TRUE(s.head);
    for (int i = 0; i < 4; ++i) s.snake->AddChild();
    s.StartMoving();
    s.w.Seconds(0.5);
    s.Tap();         // right
    s.w.Seconds(0.4);
    s.Tap();         // down, alongside the body
    s.w.Seconds(0.5);
    ASSERT_TRUE(s.common->isCantMove) << "the head touched a segment tagged Tail";
    EXPECT_EQ(s.common->life, 1) << "one death";
    const Vector2 deadAt = s.Pos(s.head);
    EXPECT_EQ(s.ActiveCount("DiedSnake"), 1) << "the ghost";

    s.w.Seconds(0.6);
    EXPECT_EQ(s.Pos(s.head), deadAt) << "the dead snake stands still";
    s.Tap();
    EXPECT_FALSE(s.common->isCantMove);
    EXPECT_TRUE(s.common->isGameStart) << "the restart sets the snake going at once";
    EXPECT_EQ(s.snake->childList.size(), 2u);
    EXPECT_EQ(s.ActiveCount("DiedSnake"), 0);
    EXPECT_FLOAT_EQ(s.Angle(s.head), 180) << "the tap only restarted, it did not turn";
}

TEST(SnakeLifeTest, WithoutARunStateTheSnakeStandsStillAndTheSceneSaysSoOnce) {
    SnakeScene s;
    test::LogCapture log;
    Object::Destroy(s.common->gameObject());
    s.w.Frames(1);
    const Vector2 at = SnakeScene::Pos(s.head);
    s.StartMoving();
    s.w.Seconds(1);
    s.snake->TurnRight(); // a turn still rotates the head, but hands nothing back
    s.w.Seconds(2);
    EXPECT_EQ(SnakeScene::Pos(s.head), at);
    EXPECT_FLOAT_EQ(SnakeScene::Angle(s.mid), 0);
    int lines = 0;
    for (const std::string& line : log.lines()) lines += line.find("No Common") != std::string::npos;
    EXPECT_EQ(lines, 1);
}

} // namespace
} // namespace qt
