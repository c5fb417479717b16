// Touch phases and the tap script format of the headless backend.

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/backend/HeadlessBackend.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <vector>

namespace qt {
namespace {

TEST(InputTest, AQuickTapShowsBeganThenEnded) {
    test::TestWorld w;
    // Press and release both arrive before a frame has run. The release must wait for the second
    // frame, or the game would not see the button go down at all.
    w.world().input().PressTouch(0, {10, 20});
    w.world().input().ReleaseTouch(0, {10, 20});
    w.Frames(1);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    w.Frames(1);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    // An ended touch is listed for one frame and then removed.
    w.Frames(1);
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST(InputTest, HeldTouchIsStationaryUntilItMoves) {
    test::TestWorld w;
    w.world().input().PressTouch(1, {0, 0});
    // The first frame shows the press as Began; only from the second can the finger count as
    // stationary.
    w.Frames(2);
    // GetTouch takes a position in the list, not a finger id: finger 1 is the sole touch, so it is
    // at 0.
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    w.world().input().MoveTouch(1, {5, 0});
    w.Frames(1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, (Vector2{5, 0}));
}

TEST(TapScriptTest, ParsesEveryForm) {
    std::string error;
    // A line is a time in seconds, an action and its arguments. A time alone gives a touch at
    // (375, 667). For "down" and "up" the third number is the finger. The comment line yields no
    // entry, so five remain.
    auto script = ParseTapScript("# comment\n1.0\n2.5 tap 100 200\n3 down 1 2 1\n4 up 1 2 1\n5 key Escape\n", error);
    ASSERT_TRUE(script) << error;
    ASSERT_EQ(script->size(), 5u);
    EXPECT_EQ((*script)[0].position, (Vector2{375, 667}));
    EXPECT_EQ((*script)[1].position, (Vector2{100, 200}));
    EXPECT_EQ((*script)[2].fingerId, 1);
    EXPECT_EQ((*script)[4].key, KeyCode::Escape);
}

TEST(TapScriptTest, NamesEveryLetterKey) {
    struct Case {
        const char* name;
        KeyCode key;
    };
    // Names must match whole and in case: "p" and "AA" are no keys and give None.
    for (const Case& c : {Case{"A", KeyCode::A}, {"E", KeyCode::E}, {"P", KeyCode::P}, {"Q", KeyCode::Q},
                          {"Z", KeyCode::Z}, {"Escape", KeyCode::Escape}, {"p", KeyCode::None}, {"AA", KeyCode::None}})
        EXPECT_EQ(KeyFromName(c.name), c.key) << c.name;
}

TEST(TapScriptTest, RejectsBrokenLinesNamingThem) {
    struct Case {
        const char* text;
        const char* fragment;
    };
    // The error has to say what is wrong, so each broken line is paired with a piece of the
    // message it should cause. "1 tap 1 2 0 9" has one number too many after the finger, and the
    // pause and quit lines take no arguments.
    for (const Case& c : {Case{"abc\n", "line 1"}, {"1.0 jump\n", "unknown action"}, {"1 tap 5\n", "x without y"},
                          {"1 key Nope\n", "unknown key"}, {"-1\n", "negative"}, {"1 tap 1 2 0 9\n", "unexpected"},
                          {"1 pause 100 200\n", "unexpected"}, {"1 quit now\n", "unexpected"}}) {
        std::string error;
        EXPECT_FALSE(ParseTapScript(c.text, error)) << c.text;
        EXPECT_NE(error.find(c.fragment), std::string::npos) << error;
    }
}

TEST(HeadlessBackendTest, FeedsEventsWhenTheVirtualClockReachesThem) {
    test::TestWorld w;
    HeadlessBackend backend(60);
    std::string error;
    backend.SetScript(*ParseTapScript("0.5 tap 1 1\n", error));
    int beganFrame = -1;
    for (int frame = 1; frame <= 60; ++frame) {
        // Events are pumped before the tick, so one that is due shows in that same frame. At 60
        // frames a second 0.5 s is reached in frame 30.
        backend.PumpEvents(w.world());
        w.world().Tick(backend.NextFrameDelta());
        if (Input::GetMouseButtonDown(0)) beganFrame = frame;
    }
    EXPECT_EQ(beganFrame, 30);
}

/// Records the application events it is sent.
class AppEvents : public Behaviour {
public:
    std::vector<bool> pauses;
    int quits = 0;
    void OnApplicationPause(bool paused) override { pauses.push_back(paused); }
    void OnApplicationQuit() override { ++quits; }
};

TEST(HeadlessBackendTest, ScriptedPauseResumeAndQuitReachTheGame) {
    test::TestWorld w;
    auto* events = GameObject::Create("Events")->AddComponent<AppEvents>();
    HeadlessBackend backend(60);
    std::string error;
    // In frames: the pause falls at 30, the repeated one at 36, the resume at 60 and the quit at
    // 90. The loop takes its notes at 30 and 60, right after the first pause and the resume.
    auto script = ParseTapScript("0.5 pause\n0.6 pause # already paused\n1 resume\n1.5 quit\n", error);
    ASSERT_TRUE(script) << error;
    backend.SetScript(std::move(*script));
    std::vector<bool> pausedAt30, pausedAt60;
    int frames = 0;
    // The game's own loop: stop after the frame in which quitting was asked for.
    while (frames < 600 && !Application::IsQuitRequested()) {
        backend.PumpEvents(w.world());
        w.world().Tick(backend.NextFrameDelta());
        ++frames;
        if (frames == 30) pausedAt30 = events->pauses;
        if (frames == 60) pausedAt60 = events->pauses;
    }
    // The request outlives the loop. Left set, it would stop the next loop that asks for it before
    // its first frame.
    Application::ClearQuitRequest();
    EXPECT_EQ(pausedAt30, (std::vector<bool>{true}));
    EXPECT_EQ(pausedAt60, (std::vector<bool>{true, false}));
    EXPECT_EQ(events->pauses, (std::vector<bool>{true, false})) << "a second pause while paused is not sent";
    EXPECT_EQ(frames, 90);
}

} // namespace
} // namespace qt
