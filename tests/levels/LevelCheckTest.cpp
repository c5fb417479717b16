// The level checker's verdicts: a small sound map outside assets/levels passes, and each broken
// copy of it is turned down with a line naming its fault.

#include "app/LevelCheck.h"
#include "level/LevelMap.h"
#include "tests/levels/GameBinary.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

namespace qt {
namespace {

// Drives LevelCheck three ways: over map files in the test data directory, over small maps built
// as text, and through the game binary. Check returns problem lines and, when the map has a
// solution it can play, a replay; the cases read both beside the verdict of Sound(). FindRoute is
// tried alone on parsed maps, where an empty return means a route exists and a string says why
// there is none. The last case ties the same verdict to the exit status and the printed lines.
std::string Fixture(const std::string& name) { return std::string(QT_TEST_DATA_DIR) + "/" + name; }

// The fragment has to lie within one problem line; text split over two lines does not match.
bool HasProblem(const LevelCheck::Result& result, const std::string& fragment) {
    for (const std::string& problem : result.problems)
        if (problem.find(fragment) != std::string::npos) return true;
    return false;
}

// Meant for failure messages: each problem starts on an indented line of its own, and no problems
// give an empty string.
std::string Problems(const LevelCheck::Result& result) {
    std::string all;
    for (const std::string& problem : result.problems) all += "\n  " + problem;
    return all;
}

TEST(LevelCheckTest, ASoundMapAnywhereCompletesWithItsStar) {
    test::LogCapture quiet;
    const LevelCheck::Result result = LevelCheck::Check(Fixture("Sound.tmj"));
    EXPECT_TRUE(result.problems.empty()) << Problems(result);
    // Stops the test here when there is no replay, since the next lines dereference it.
    ASSERT_TRUE(result.replay);
    EXPECT_TRUE(result.replay->completed);
    EXPECT_EQ(result.replay->stars, 1);
    EXPECT_EQ(result.replay->deaths, 0);
    EXPECT_TRUE(result.Sound());
}

TEST(LevelCheckTest, BrokenMapsAreTurnedDownNamingTheFault) {
    test::LogCapture quiet;
    struct Case {
        const char* file;
        const char* problem;
    };
    // The fragments leave out the file name, which the loop checks by itself. TenFragments.tmj is
    // one over the limit of 9.
    const Case cases[] = {
        {"BadJson.tmj", "not valid JSON"},
        {"UnknownTemplate.tmj", "object 4 'Dragon': unknown template 'Dragon'"},
        {"WrongPropertyType.tmj", "object 3 'EndPoint': property 'direction' must be an int"},
        {"NoEndPoint.tmj", "no end point"},
        {"TenFragments.tmj", "10 star fragments; a level holds at most 9"},
        {"Unreachable.tmj", "the end point cannot be reached from the start point"},
        {"NoSolution.tmj", "no solution"},
        {"NoSuchFile.tmj", "cannot be read"},
    };
    for (const Case& c : cases) {
        const LevelCheck::Result result = LevelCheck::Check(Fixture(c.file));
        // These are EXPECTs, so one wrong verdict does not hide the results of the maps after it.
        EXPECT_FALSE(result.Sound()) << c.file;
        EXPECT_TRUE(HasProblem(result, c.problem)) << c.file << ":" << Problems(result);
        // Holds for every problem line, not just the expected one. An empty list would pass this
        // loop, but HasProblem has already failed by then.
        for (const std::string& problem : result.problems) EXPECT_NE(problem.find(c.file), std::string::npos) << problem;
    }
}

TEST(LevelCheckTest, TheReplayShowsWhatTheSolutionDoes) {
    test::LogCapture quiet;
    // Walled off, the snake dies at the wall: the solution no longer completes the level.
    const LevelCheck::Result unreachable = LevelCheck::Check(Fixture("Unreachable.tmj"));
    // A map that fails the route search is still replayed, so the result carries both the problem
    // and the death.
    ASSERT_TRUE(unreachable.replay);
    EXPECT_FALSE(unreachable.replay->completed);
    EXPECT_EQ(unreachable.replay->deaths, 1);
    // Without a solution there is nothing to replay.
    EXPECT_FALSE(LevelCheck::Check(Fixture("NoSolution.tmj")).replay);
}

TEST(LevelCheckTest, TheSearchFollowsTeleportsAndRefusesAMouthInTheWall) {
    // A 7 x 3 strip: start | wall | end, with a teleport pair across the wall; as one screen, and
    // as two, where the origin moves to the first screen's centre.
    const auto mapWith = [](const std::string& extra, int endDirection, int numMap) {
        // The wall is tile id 1, which is firstgid 1 plus the set's id 0. Each row of seven has it
        // at index 3, so x 90 to 120 is closed from top to bottom. `extra` lands right after the
        // end point inside the objects list, so it must be empty or begin with a comma.
        return R"({"width": 7, "height": 3, "tilewidth": 30, "tileheight": 30,
          "properties": [{"name": "numMap", "type": "int", "value": )" + std::to_string(numMap) + R"(}],
          "tilesets": [{"firstgid": 1, "tiles": [{"id": 0, "type": "Wall"}]}],
          "layers": [{"type": "tilelayer", "name": "Walls", "data": [0,0,0,1,0,0,0, 0,0,0,1,0,0,0, 0,0,0,1,0,0,0]},
                     {"type": "objectgroup", "name": "Objects", "objects": [
            {"id": 1, "type": "StartPoint", "x": 0, "y": 30, "width": 30, "height": 30,
             "properties": [{"name": "direction", "type": "int", "value": 1}]},
            {"id": 2, "type": "EndPoint", "x": 180, "y": 30, "width": 30, "height": 30,
             "properties": [{"name": "direction", "type": "int", "value": )" +
               std::to_string(endDirection) + "}]}" + extra + "]}]}";
    };
    // The leading comma continues the objects list. With 30-unit cells, x 60 is column 2 and x 120
    // is column 4, one on each side of the wall in column 3.
    const std::string teleports = R"(,
            {"id": 3, "type": "TeleportA", "x": 60, "y": 0, "width": 30, "height": 30,
             "properties": [{"name": "direction", "type": "int", "value": 3}]},
            {"id": 4, "type": "TeleportB", "x": 120, "y": 0, "width": 30, "height": 30,
             "properties": [{"name": "direction", "type": "int", "value": 3}]})";
    // The same three maps must give the same answers for either screen count.
    for (int numMap : {1, 2}) {
        SCOPED_TRACE("numMap " + std::to_string(numMap));
        std::vector<std::string> errors;
        auto walled = LevelMap::Parse("Walled.tmj", mapWith("", 0, numMap), errors);
        auto linked = LevelMap::Parse("Linked.tmj", mapWith(teleports, 0, numMap), errors);
        // Differs from the linked map only in the end point's direction. The end point fills the
        // last column (180 / 30 = 6 of 0 to 6), and with direction 1 the search must report its
        // mouth as blocked.
        auto facingOut = LevelMap::Parse("FacingOut.tmj", mapWith(teleports, 1, numMap), errors);
        // All three parses append to one error list, so this single check covers them and guards
        // the dereferences below.
        ASSERT_TRUE(walled && linked && facingOut && errors.empty());
        ASSERT_TRUE(LevelCheck::FindRoute(*walled));
        EXPECT_NE(LevelCheck::FindRoute(*walled)->find("cannot be reached"), std::string::npos);
        // The streamed value is evaluated only when the expectation fails, which is when there is
        // a string to dereference.
        EXPECT_FALSE(LevelCheck::FindRoute(*linked)) << *LevelCheck::FindRoute(*linked);
        ASSERT_TRUE(LevelCheck::FindRoute(*facingOut));
        EXPECT_NE(LevelCheck::FindRoute(*facingOut)->find("mouth faces a wall or the map's edge"), std::string::npos);
    }
}

TEST(LevelCheckTest, TheCommandExitsZeroOnlyForASoundLevel) {
    // RunGame drops standard error here, so the lines looked for below must come on standard
    // output.
    const test::GameRun sound = test::RunGame("--check-level " + Fixture("Sound.tmj"));
    EXPECT_EQ(sound.status, 0) << sound.output;
    EXPECT_NE(sound.output.find("Sound.tmj: the solution completes the level"), std::string::npos) << sound.output;
    // The newline in the fragment pins the end of the verdict line.
    EXPECT_NE(sound.output.find("Sound.tmj: sound\n"), std::string::npos) << sound.output;

    const test::GameRun broken = test::RunGame("--check-level " + Fixture("TenFragments.tmj"));
    EXPECT_EQ(broken.status, 1) << broken.output;
    EXPECT_NE(broken.output.find("TenFragments.tmj: 10 star fragments"), std::string::npos) << broken.output;
    EXPECT_NE(broken.output.find("TenFragments.tmj: not sound\n"), std::string::npos) << broken.output;
}

} // namespace
} // namespace qt
