// Tweens: eases, exact end values, sequence timing, delays, ids, loops, unscaled time, punch and
// shake, callbacks that kill or create tweens, and tweens dying with their targets and owners.

#include "engine/Fadeable.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/tween/TweenExt.h"
#include "engine/tween/Tweens.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace qt {
namespace {

constexpr float kPi = 3.14159265358979f;

// --- eases ------------------------------------------------------------------------------------

struct EaseCase {
    Ease ease;
    float quarter; ///< the closed form at t = 0.25
    float half;    ///< at t = 0.5
};

class EaseTest : public ::testing::TestWithParam<EaseCase> {};

// The ends are compared exactly, because a tween can land on its target to the last bit only if
// its ease gives exactly 0 and 1. The points between allow for rounding.
TEST_P(EaseTest, FollowsItsClosedFormAndHitsTheEndsExactly) {
    const EaseCase& c = GetParam();
    EXPECT_EQ(EaseValue(c.ease, 0), 0.0f);
    EXPECT_NEAR(EaseValue(c.ease, 0.25f), c.quarter, 1e-5f);
    EXPECT_NEAR(EaseValue(c.ease, 0.5f), c.half, 1e-5f);
    EXPECT_EQ(EaseValue(c.ease, 1), 1.0f);
}

// Back: t²((s+1)t − s) with s = 1.70158; InOutBack uses s × 1.525 on each half.
float InBack(float t, float s = 1.70158f) { return t * t * ((s + 1) * t - s); }

// The expected values follow from the In forms: Out(t) = 1 - In(1 - t), so OutQuad at 0.25 is 1 -
// 0.75² = 0.4375, and InOut(0.25) = In(0.5) / 2, so InOutQuad there is 0.25 / 2 = 0.125.
// OutElastic is 1 + 2^(-10t) times a sine, which is -0.5 at t = 0.25 and 0.5 at t = 0.5; the
// latter gives 1 + 1/64, an overshoot past the target.
INSTANTIATE_TEST_SUITE_P(
    Tween, EaseTest,
    ::testing::Values(EaseCase{Ease::Linear, 0.25f, 0.5f},
                      EaseCase{Ease::InSine, 1 - std::cos(kPi / 8), 1 - std::cos(kPi / 4)},
                      EaseCase{Ease::OutSine, std::sin(kPi / 8), std::sin(kPi / 4)},
                      EaseCase{Ease::InOutSine, (1 - std::cos(kPi / 4)) / 2, 0.5f},
                      EaseCase{Ease::InQuad, 0.0625f, 0.25f}, EaseCase{Ease::OutQuad, 0.4375f, 0.75f},
                      EaseCase{Ease::InOutQuad, 0.125f, 0.5f}, EaseCase{Ease::InCubic, 0.015625f, 0.125f},
                      EaseCase{Ease::OutCubic, 0.578125f, 0.875f},
                      EaseCase{Ease::InBack, InBack(0.25f), InBack(0.5f)},
                      EaseCase{Ease::OutBack, 1 - InBack(0.75f), 1 - InBack(0.5f)},
                      EaseCase{Ease::InOutBack, InBack(0.5f, 1.70158f * 1.525f) / 2, 0.5f},
                      EaseCase{Ease::OutBounce, 7.5625f / 16, 0.765625f},
                      EaseCase{Ease::OutElastic, 1 - std::pow(2.0f, -2.5f) / 2, 1 + 1.0f / 64}));

// --- fixture ----------------------------------------------------------------------------------

/// A tinted component, standing in for sprites, images and texts.
class Tint : public Behaviour, public Fadeable {
public:
    Color color() const override { return tint; }
    void SetColor(Color c) override { tint = c; }
    Color tint{0.2f, 0.4f, 0.6f, 1};
};

// Fixture with one box that carries a Tint, and a log for callbacks. Members are initialised in
// the order they are declared, so the world has to come before the object, and the object before
// its transform and tint.
class TweenTest : public ::testing::Test {
protected:
    test::TestWorld w;
    GameObject* go = GameObject::Create("Box");
    Transform* box = go->transform();
    Tint* tint = go->AddComponent<Tint>();

    float X() const { return box->position().x; }
    /// A log line stamped with the frame it was written in.
    TweenCallback Note(const std::string& what) {
        // The frame number is read when the callback runs, not when Note is called. The text is
        // copied in, because the argument is gone by then.
        return [this, what] { log.push_back(std::to_string(Time::frameCount()) + " " + what); };
    }
    std::vector<std::string> log;
};

// --- end values -------------------------------------------------------------------------------

TEST_F(TweenTest, EveryKindEndsExactlyOnItsTargetAfterItsDuration) {
    struct Case {
        const char* name;
        // A factory and not a finished tween: the loop first puts the box, tint and value back to
        // their starts, and only then makes the tween.
        std::function<TweenPtr()> start;
        // Compares with == on purpose, since the final value must be the target itself and not an
        // interpolation that comes close to it.
        std::function<bool()> atTarget;
    };
    // Shared by the "To" and "Float" cases, whose lambdas refer to it, and set back to 0.1 before
    // each case.
    float value = 0.1f;
    const std::vector<Case> cases = {
        {"DOMove", [&] { return TweenExt::DOMove(box, {0.3f, -1.7f}, 0.5f); },
         [&] { return box->position().x == 0.3f && box->position().y == -1.7f; }},
        {"DOMoveX keeps y", [&] { return TweenExt::DOMoveX(box, 2.3f, 0.5f); },
         [&] { return box->position().x == 2.3f && box->position().y == 0.7f; }},
        {"DOMoveY", [&] { return TweenExt::DOMoveY(box, -0.9f, 0.5f)->SetEase(Ease::OutBack); },
         [&] { return box->position().y == -0.9f; }},
        {"relative DOMoveX", [&] { return TweenExt::DOMoveX(box, 1.1f, 0.5f)->SetRelative(); },
         [&] { return box->position().x == 0.4f + 1.1f; }},
        {"DOLocalMove", [&] { return TweenExt::DOLocalMove(box, {-0.7f, 0.9f}, 0.5f); },
         [&] { return box->localPosition().x == -0.7f && box->localPosition().y == 0.9f; }},
        {"DORotate", [&] { return TweenExt::DORotate(box, 10.3f, 0.5f); },
         [&] { return box->angle() == 10.3f; }},
        {"DOLocalRotate", [&] { return TweenExt::DOLocalRotate(box, 271.7f, 0.5f, RotateMode::FastBeyond360); },
         [&] { return box->localAngle() == 271.7f; }},
        {"DOScale", [&] { return TweenExt::DOScale(box, 1.7f, 0.5f)->SetEase(Ease::InSine); },
         [&] { return box->localScale().x == 1.7f && box->localScale().y == 1.7f; }},
        {"DOScale Vector2", [&] { return TweenExt::DOScale(box, {0.3f, 2.9f}, 0.5f); },
         [&] { return box->localScale().x == 0.3f && box->localScale().y == 2.9f; }},
        {"DOFade", [&] { return TweenExt::DOFade(tint, 0.35f, 0.5f); },
         [&] { return tint->tint == Color(0.2f, 0.4f, 0.6f, 0.35f); }},
        {"DOColor", [&] { return TweenExt::DOColor(tint, {0.9f, 0.1f, 0.3f, 0.7f}, 0.5f); },
         [&] { return tint->tint == Color(0.9f, 0.1f, 0.3f, 0.7f); }},
        {"To", [&] { return Tweens::To(Tweens::Persistent, [&] { return value; }, [&](float v) { value = v; }, 0.7f, 0.5f); },
         [&] { return value == 0.7f; }},
        {"Float", [&] { return Tweens::Float(Tweens::Persistent, 3, -0.3f, 0.5f, [&](float v) { value = v; }); },
         [&] { return value == -0.3f; }},
        {"sequence with a nested sequence",
         [&] {
             // The first move fills 0 to 0.25 s. The nested sequence fills 0.25 to 0.5 s with a
             // move of 0.125 s and a pause of 0.125 s, and Join starts the scale together with it.
             // The whole takes 0.5 s like the other cases; at frame 29 x is already 3.1, but the
             // scale is still on its way.
             return Tweens::Sequence(Tweens::Persistent)
                 ->Append(TweenExt::DOMoveX(box, 1.3f, 0.25f))
                 ->Append(Tweens::Sequence(Tweens::Persistent)->Append(TweenExt::DOMoveX(box, 3.1f, 0.125f))->AppendInterval(0.125f))
                 ->Join(TweenExt::DOScale(box, 0.6f, 0.25f));
         },
         [&] { return box->position().x == 3.1f && box->localScale().x == 0.6f; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The relative move adds 1.1 to this x of 0.4, and "DOMoveX keeps y" expects this y of 0.7
        // untouched.
        box->SetPosition({0.4f, 0.7f});
        box->SetAngle(350);
        box->SetLocalScale(1);
        tint->tint = {0.2f, 0.4f, 0.6f, 1};
        value = 0.1f;
        TweenPtr tween = c.start();
        // At 60 frames a second, 0.5 s is 30 frames. After 29 the tween must still be short of its
        // target and active; the thirtieth ends it.
        w.Frames(29);
        EXPECT_FALSE(c.atTarget());
        EXPECT_TRUE(tween->IsActive());
        w.Frames(1);
        EXPECT_TRUE(c.atTarget());
        EXPECT_FALSE(tween->IsActive()) << "killed once complete";
    }
}

TEST_F(TweenTest, StartsOnTheFrameAfterCreationReadingItsStartValueThen) {
    // Makes its tween in Update and records x in LateUpdate, so each entry shows whether the tween
    // has moved the object in that frame.
    class Launcher : public Behaviour {
    public:
        void Update() override {
            // The check keeps later frames from starting another tween over the first one.
            if (!tween) tween = TweenExt::DOMoveX(transform(), 1, 1)->SetEase(Ease::Linear);
        }
        void LateUpdate() override { seen.push_back(transform()->position().x); }
        TweenPtr tween;
        std::vector<float> seen;
    };
    auto* launcher = GameObject::Create("Launcher")->AddComponent<Launcher>();
    w.Frames(2);
    // ASSERT rather than EXPECT, because the lines below index into the vector.
    ASSERT_EQ(launcher->seen.size(), 2u);
    EXPECT_EQ(launcher->seen[0], 0) << "untouched in the frame it was made";
    EXPECT_NEAR(launcher->seen[1], 1.0f / 60, 1e-6f);

    TweenExt::DOMoveX(box, 2, 1);
    box->SetPosition({1, 0}); // moved before the tween's first update: this is its start
    // Halfway through, OutQuad gives 0.75, so x is 1 + 0.75 x (2 - 1) = 1.75. A start read at
    // creation would have been 0 and given 1.5.
    w.Frames(30);
    EXPECT_NEAR(X(), 1 + 0.75f, 1e-4f) << "OutQuad by default, from where the box was at the start";
}

TEST_F(TweenTest, DelayWaitsBeforeTheStartValueIsRead) {
    int starts = 0, completes = 0;
    TweenExt::DOMoveX(box, 1, 0.5f)->SetDelay(0.5f)->OnStart([&] { ++starts; })->OnComplete([&] { ++completes; });
    // The delay of 0.5 s is 30 frames, so frame 29 is the last one before the start. Moving the
    // box now must still change the start value.
    w.Frames(29);
    EXPECT_EQ(starts, 0);
    box->SetPosition({0.25f, 0});
    w.Frames(1);
    EXPECT_EQ(starts, 1);
    // Halfway through the 0.5 s move, OutQuad is at 0.75 and 0.75 of the way is left from 0.25 to
    // 1: 0.25 + 0.75 x 0.75 = 0.8125.
    w.Frames(15);
    EXPECT_NEAR(X(), 0.25f + 0.75f * 0.75f, 1e-3f);
    w.Frames(15);
    EXPECT_EQ(X(), 1);
    // Frames past the end, to show that neither callback fires a second time.
    w.Frames(30);
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(completes, 1);
}

// --- sequences --------------------------------------------------------------------------------

TEST_F(TweenTest, SequencePlacesAppendJoinInsertIntervalAndCallbacksInTime) {
    float a = 0, b = 0, c = 0, d = 0, e = 0;
    // Makes a tween of v from its present value to 1 that logs its start as "A+" and its end as
    // "A-". The inner lambdas refer to the caller's variable itself, not to the parameter, so they
    // stay valid after this helper returns.
    auto tween = [&](float& v, float duration, const std::string& name) {
        return Tweens::To(Tweens::Persistent, [&v] { return v; }, [&v](float x) { v = x; }, 1, duration)
            ->OnStart(Note(name + "+"))
            ->OnComplete(Note(name + "-"));
    };
    // Append places an item at the end of the sequence, Join at the start of the item added last,
    // and Insert at a given time. E therefore starts with the callback inserted at 0.375 s and not
    // with C.
    SequencePtr s = Tweens::Sequence(Tweens::Persistent);
    s->Append(tween(a, 0.5f, "A"))        // 0 .. 0.5
        ->Join(tween(b, 0.25f, "B"))      // 0 .. 0.25
        ->AppendInterval(0.25f)           // 0.5 .. 0.75
        ->AppendCallback(Note("cb"))      // 0.75
        ->Append(tween(c, 0.25f, "C"))    // 0.75 .. 1
        ->Insert(0.125f, tween(d, 0.25f, "D")) // 0.125 .. 0.375
        ->InsertCallback(0.375f, Note("cb2"))
        ->Join(tween(e, 0.25f, "E"))      // 0.375 .. 0.625
        ->OnComplete(Note("seq-"));
    // C ends last, at 1 s. The inserted D and E end at 0.375 s and 0.625 s, inside the sequence,
    // and do not lengthen it.
    EXPECT_EQ(s->Duration(), 1.0f);
    // Times that fall between frames round up: 0.125 s is 7.5 frames and shows in frame 8, 0.375 s
    // is 22.5 and shows in frame 23, 0.625 s is 37.5 and shows in frame 38. In frame 23 D ends
    // before cb2 fires and E starts, as they were added in that order.
    w.Seconds(1.5);
    // An event at time t happens in the first 60 fps frame that reaches it; items of one frame in the
    // order they were added.
    EXPECT_EQ(log, (std::vector<std::string>{"1 A+", "1 B+", "8 D+", "15 B-", "23 D-", "23 cb2", "23 E+", "30 A-",
                                              "38 E-", "45 cb", "45 C+", "60 C-", "60 seq-"}));
    EXPECT_TRUE(a == 1 && b == 1 && c == 1 && d == 1 && e == 1);
}

// Each prepend shifts what is already there. The interval moves A to 0.25 s; then P, with 0.125 s
// of delay and 0.25 s of motion, moves it on to 0.625 s. A delay inside a sequence thus counts
// towards its length: 0.375 + 0.25 + 0.25 = 0.875 s. P starts in frame 8 (7.5 rounded up) and A in
// frame 38 (37.5).
TEST_F(TweenTest, PrependAndPrependIntervalMoveEverythingBack) {
    float a = 0, p = 0;
    SequencePtr s = Tweens::Sequence(Tweens::Persistent);
    s->Append(Tweens::Float(Tweens::Persistent, 0, 1, 0.25f, [&](float v) { a = v; })->OnStart(Note("A+")))
        ->PrependInterval(0.25f)
        ->Prepend(Tweens::Float(Tweens::Persistent, 0, 1, 0.25f, [&](float v) { p = v; })->SetDelay(0.125f)->OnStart(Note("P+")));
    EXPECT_EQ(s->Duration(), 0.875f);
    w.Seconds(1);
    EXPECT_EQ(log, (std::vector<std::string>{"8 P+", "38 A+"}));
}

TEST_F(TweenTest, AppendedTweensTakeTheirStartWhereThePreviousOneEnded) {
    SequencePtr s = Tweens::Sequence(Tweens::Persistent);
    s->Append(TweenExt::DOMoveX(box, 1, 0.5f)->SetEase(Ease::Linear))
        ->Append(TweenExt::DOMoveX(box, 3, 0.5f)->SetEase(Ease::Linear));
    // At 0.75 s the second move is halfway from 1 to 3, which is 2. Had it read its start when it
    // was made, with the box at 0, x would be 1.5.
    w.Frames(45);
    EXPECT_NEAR(X(), 2, 1e-4f);
    w.Frames(15);
    EXPECT_EQ(X(), 3);
}

TEST_F(TweenTest, SequenceLoopsReplayTheirCallbacks) {
    struct Case {
        LoopType type;
        int loops;
        // How often the callbacks at the two ends of the timeline fire. With Yoyo x2 the way out
        // passes start and end, and the way back passes the start again: 2 and 1. A third loop
        // passes the end once more, but does not repeat the start at the turn: 2 and 2.
        int atStart, atEnd;
    };
    // A Yoyo plays the timeline backwards every other loop, passing its callbacks the other way.
    for (Case c : {Case{LoopType::Restart, 3, 3, 3}, Case{LoopType::Yoyo, 2, 2, 1}, Case{LoopType::Yoyo, 3, 2, 2}}) {
        SCOPED_TRACE(c.loops);
        int atStart = 0, atEnd = 0;
        Tweens::Sequence(Tweens::Persistent)
            ->InsertCallback(0, [&] { ++atStart; })
            ->AppendInterval(0.25f)
            ->AppendCallback([&] { ++atEnd; })
            ->SetLoops(c.loops, c.type);
        // Longer than the longest case, 3 x 0.25 s, so a callback fired once too often would be
        // counted.
        w.Seconds(1);
        EXPECT_EQ(atStart, c.atStart);
        EXPECT_EQ(atEnd, c.atEnd);
    }
}

TEST_F(TweenTest, CompleteJumpsToTheEndFiringOnCompleteOnce) {
    int completes = 0;
    box->SetPosition({0.5f, 0});
    TweenPtr delayed = TweenExt::DOMoveX(box, 1.5f, 1)->SetDelay(1)->OnComplete([&] { ++completes; });
    // No frame has run and the delay of 1 s is still ahead, yet Complete has to take effect within
    // the call.
    delayed->Complete();
    EXPECT_EQ(X(), 1.5f) << "not started yet: it reads its start and jumps to the end";
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(delayed->IsActive());

    int inner = 0;
    SequencePtr s = Tweens::Sequence(Tweens::Persistent);
    s->Append(TweenExt::DOMoveX(box, 2, 0.5f))
        ->AppendCallback([&] { ++inner; })
        ->Append(TweenExt::DOMoveY(box, 3, 0.5f))
        ->OnComplete([&] { ++completes; });
    // Three frames in, the first move is under way and the second has not started. Complete must
    // bring both to their targets, in order.
    w.Frames(3);
    s->Complete();
    EXPECT_EQ(X(), 2);
    EXPECT_EQ(box->position().y, 3);
    EXPECT_EQ(inner, 0) << "sequence callbacks are skipped unless asked for";
    // Gives a completed sequence the time to fire again if it were still running. The count of 2
    // is one for the delayed tween and one for the sequence.
    w.Frames(60);
    EXPECT_EQ(completes, 2);
}

// --- ids, targets, control --------------------------------------------------------------------

TEST_F(TweenTest, IdsFindTweensToKillOrComplete) {
    bool changed = false, other = false;
    // Ids may be strings or integers; both calls are due after 2 s, so that killing one can be
    // seen to leave the other running.
    Tweens::DelayedCall(Tweens::Persistent, 2, [&] { changed = true; })->SetId("DelayDirection");
    Tweens::DelayedCall(Tweens::Persistent, 2, [&] { other = true; })->SetId(7);
    EXPECT_TRUE(Tweens::IsTweening("DelayDirection"));
    w.Seconds(1);
    // Kill returns how many tweens it found. Without the second argument it does not run the
    // pending callback, so "changed" has to stay false.
    EXPECT_EQ(Tweens::Kill("DelayDirection"), 1);
    EXPECT_FALSE(Tweens::IsTweening("DelayDirection"));
    // 60 frames have passed, and these make 119, one short of 2 s. The next frame brings the other
    // call.
    w.Frames(59);
    EXPECT_FALSE(other);
    w.Frames(1);
    EXPECT_TRUE(other) << "2 s after it was made";
    w.Seconds(2);
    EXPECT_FALSE(changed);

    int completes = 0;
    // Both tweens move the same box, so only their ids tell them apart here.
    TweenExt::DOMoveX(box, 4, 1)->SetId("slide")->OnComplete([&] { ++completes; });
    TweenExt::DOMoveY(box, 4, 1)->SetId(3);
    w.Frames(2);
    EXPECT_EQ(Tweens::Complete("slide"), 1);
    EXPECT_EQ(X(), 4);
    // With true, Kill completes the tween first, which is why y jumps to 4 without another frame.
    EXPECT_EQ(Tweens::Kill(3, true), 1);
    EXPECT_EQ(box->position().y, 4);
    w.Frames(60);
    EXPECT_EQ(completes, 1);
    // The completed tween is no longer found under its id, so the count is 0.
    EXPECT_EQ(Tweens::Kill("slide"), 0);
}

TEST_F(TweenTest, KillingByTargetKillsOnlyThatTargetsTweens) {
    Transform* other = GameObject::Create("Other")->transform();
    TweenPtr move = TweenExt::DOMoveX(box, 1, 0.5f);
    TweenPtr scale = TweenExt::DOScale(box, 2, 0.5f);
    // Same kind of move and same length as the first, but on another transform; it must run to its
    // end after the kill.
    TweenPtr kept = TweenExt::DOMoveX(other, 1, 0.5f);
    w.Frames(1);
    // Counts the move and the scale, which both have the box's transform as their target.
    EXPECT_EQ(Tweens::Kill(box), 2);
    EXPECT_FALSE(move->IsActive());
    EXPECT_FALSE(scale->IsActive());
    w.Frames(30);
    EXPECT_EQ(other->position().x, 1);
}

TEST_F(TweenTest, PausePlayAndRestart) {
    int completes = 0;
    // Without auto-kill the tween outlives its end, and the Restart below needs that.
    TweenPtr t = TweenExt::DOMoveX(box, 1, 0.5f)->SetEase(Ease::Linear)->SetAutoKill(false);
    t->OnComplete([&] { ++completes; });
    w.Frames(15);
    t->Pause();
    // The pause comes after 15 of 30 frames. The position is kept to show that the next 15 frames
    // do not move the box, and that 15 more after Play finish the way.
    const float paused = X();
    w.Frames(15);
    EXPECT_EQ(X(), paused);
    t->Play();
    w.Frames(15);
    EXPECT_EQ(X(), 1);
    EXPECT_TRUE(t->IsActive()) << "kept without auto-kill";
    EXPECT_FALSE(t->IsPlaying());
    // Restart puts the box back at its start within the call, before a frame runs. The second run
    // fires OnComplete again, hence 2.
    t->Restart();
    EXPECT_EQ(X(), 0);
    w.Frames(30);
    EXPECT_EQ(X(), 1);
    EXPECT_EQ(completes, 2);
}

// --- loops ------------------------------------------------------------------------------------

TEST_F(TweenTest, LoopsEndWhereTheirTypeLeavesThem) {
    struct Case {
        LoopType type;
        int loops;
        // Where x ends when one loop goes from 0 to 1: Restart ends on 1, Yoyo ends on 0 after an
        // even number of loops and on 1 after an odd one, and Incremental builds on the previous
        // loop, 3 x 1 = 3.
        float end;
    };
    for (Case c : {Case{LoopType::Restart, 3, 1}, Case{LoopType::Yoyo, 2, 0}, Case{LoopType::Yoyo, 3, 1},
                   Case{LoopType::Incremental, 3, 3}}) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.type) << " x" << c.loops);
        // The cases share one box, so each has to begin from 0 again.
        box->SetPosition({0, 0});
        int steps = 0, completes = 0;
        TweenPtr t = TweenExt::DOMoveX(box, 1, 0.25f)
                         ->SetLoops(c.loops, c.type)
                         ->OnStepComplete([&] { ++steps; })
                         ->OnComplete([&] { ++completes; });
        // A loop of 0.25 s is 15 frames, so frame 22 lies 7 frames into the second loop and one
        // loop is complete.
        w.Frames(22);
        EXPECT_EQ(t->CompletedLoops(), 1);
        // The rest of the run: 45 - 22 = 23 frames for three loops, 30 - 22 = 8 for two.
        w.Frames(15 * c.loops - 22);
        EXPECT_EQ(X(), c.end);
        // The last loop counts as a step too, besides firing OnComplete.
        EXPECT_EQ(steps, c.loops);
        EXPECT_EQ(completes, 1);
        EXPECT_FALSE(t->IsActive());
    }
}

TEST_F(TweenTest, InfiniteLoopsNeverCompleteUntilKilled) {
    bool completed = false;
    // A loop count of -1 means endless. 10 s at 0.25 s a loop makes the 40 loops checked below.
    TweenPtr t = TweenExt::DOMoveX(box, 1, 0.25f)->SetLoops(-1, LoopType::Yoyo)->OnComplete([&] { completed = true; });
    w.Seconds(10);
    EXPECT_EQ(t->CompletedLoops(), 40);
    t->Complete();
    EXPECT_TRUE(t->IsActive()) << "an endless tween has no end to jump to";
    // A plain Kill ends the tween without completing it, so OnComplete stays silent.
    t->Kill();
    EXPECT_FALSE(t->IsActive());
    EXPECT_FALSE(completed);
}

// --- time -------------------------------------------------------------------------------------

TEST_F(TweenTest, UnscaledTweensRunAtTimeScaleZeroWhileNormalOnesStandStill) {
    Transform* other = GameObject::Create("Other")->transform();
    bool realTimeCall = false, gameTimeCall = false;
    // With game time stopped, a tween that still moves must be running on real time.
    Time::SetTimeScale(0);
    TweenExt::DOMoveX(box, 1, 0.5f);
    // SetUpdate(true) puts this tween on real time; the same move on the box above keeps the
    // default, game time.
    TweenExt::DOMoveX(other, 1, 0.5f)->SetUpdate(true);
    // DelayedCall runs on real time by default, unlike the moves above. The false at the end of
    // the next call puts that one on game time.
    Tweens::DelayedCall(Tweens::Persistent, 0.5f, [&] { realTimeCall = true; });
    Tweens::DelayedCall(Tweens::Persistent, 0.5f, [&] { gameTimeCall = true; }, false);
    w.Seconds(1);
    EXPECT_EQ(X(), 0);
    EXPECT_EQ(other->position().x, 1);
    EXPECT_TRUE(realTimeCall);
    EXPECT_FALSE(gameTimeCall);
}

// --- punch and shake --------------------------------------------------------------------------

TEST_F(TweenTest, PunchSwingsOutAndReturnsExactlyToTheStart) {
    // Vibrato 0 and elasticity 0: one swing out to start + punch in the first third, back in two thirds.
    box->SetLocalScale({1, 1});
    // 0.5 s is 30 frames, so the peak of 1 + 0.5 = 1.5 is due after a third of them, at frame 10.
    TweenExt::DOPunchScale(box, {0.5f, 0.5f}, 0.5f, 0, 0);
    // Both begin outside the range the scale can take here, so the first frame replaces them.
    float peak = 0, low = 10;
    int peakFrame = 0;
    for (int frame = 1; frame <= 30; ++frame) {
        w.Frames(1);
        if (box->localScale().x > peak) {
            peak = box->localScale().x;
            peakFrame = frame;
        }
        low = std::min(low, box->localScale().x);
    }
    EXPECT_NEAR(peak, 1.5f, 0.01f);
    EXPECT_NEAR(peakFrame, 10, 1);
    // With elasticity 0 the swing back must not go below the starting scale of 1.
    EXPECT_GE(low, 1);
    EXPECT_TRUE(box->localScale().x == 1 && box->localScale().y == 1);

    // Full vibrato and elasticity swing to both sides of the start.
    box->SetLocalPosition({2, 3});
    box->SetLocalAngle(30);
    // Vibrato and elasticity are left at their defaults here, and the position and rotation
    // punches run side by side on one box for 60 frames.
    TweenExt::DOPunchPosition(box, {0, 1}, 1);
    TweenExt::DOPunchRotation(box, 20, 1);
    // Offsets from the starting y of 3, so 0 stands for not having moved to that side.
    float above = 0, below = 0;
    for (int frame = 0; frame < 60; ++frame) {
        w.Frames(1);
        above = std::max(above, box->localPosition().y - 3);
        below = std::min(below, box->localPosition().y - 3);
    }
    EXPECT_GT(above, 0.5f);
    EXPECT_LT(below, -0.3f);
    // Exact again: the swing must leave no rounding error behind, or repeated punches would let
    // the object drift.
    EXPECT_TRUE(box->localPosition().x == 2 && box->localPosition().y == 3);
    EXPECT_EQ(box->localAngle(), 30);
}

TEST_F(TweenTest, ShakeStaysWithinItsStrengthEndsOnTheStartAndReplaysFromASeed) {
    // Runs one shake from a given seed and returns the offsets frame by frame. Each call has a
    // world and object of its own, so two runs can differ only through the seed.
    auto shake = [](std::uint64_t seed) {
        test::TestWorld world;
        // Set before the shakes are made, so that both of them draw from the seeded sequence.
        Tweens::SetRandomSeed(seed);
        Transform* t = GameObject::Create("Shaken")->transform();
        t->SetLocalPosition({1, 1});
        t->SetLocalAngle(45);
        TweenExt::DOShakePosition(t, 0.5f, {1, 0.5f});
        TweenExt::DOShakeRotation(t, 0.5f, 30);
        std::vector<Vector2> path;
        float widest = 0;
        // 30 frames are the full 0.5 s, so the last one has to put the object back on its start
        // exactly.
        for (int frame = 0; frame < 30; ++frame) {
            world.Frames(1);
            Vector2 offset = t->localPosition() - Vector2{1, 1};
            EXPECT_LE(std::fabs(offset.x), 1.0f);
            EXPECT_LE(std::fabs(offset.y), 0.5f);
            // Angle gives the difference between two headings, so a stored angle that has wrapped
            // round does not look like a large swing.
            EXPECT_LE(Rotation::Angle(t->localAngle(), 45), 30.0f);
            widest = std::max(widest, std::fabs(offset.x));
            path.push_back(offset);
        }
        // Without this an object that did not move at all would pass the limits above.
        EXPECT_GT(widest, 0.2f);
        EXPECT_TRUE(t->localPosition().x == 1 && t->localPosition().y == 1);
        EXPECT_EQ(t->localAngle(), 45);
        return path;
    };
    const std::vector<Vector2> first = shake(11);
    // The paths are compared value by value with no tolerance: a replay has to be identical, and
    // another seed has to give another path.
    EXPECT_EQ(shake(11), first);
    EXPECT_NE(shake(12), first);
}

TEST_F(TweenTest, RotationTakesTheShortWayUnlessToldOtherwise) {
    struct Case {
        RotateMode mode;
        float end;
        // The heading after half the time, from 350. Fast goes up 20 degrees to 10 and passes 360,
        // the same as 0. FastBeyond360 takes the number as it stands: to 10 it goes down 340
        // degrees through 180, and to 710 it goes up 360 degrees through 530, which is 170.
        float halfway;
    };
    for (Case c : {Case{RotateMode::Fast, 10, 0}, Case{RotateMode::FastBeyond360, 10, 180},
                   Case{RotateMode::FastBeyond360, 710, 170}}) {
        SCOPED_TRACE(c.end);
        box->SetAngle(350);
        TweenExt::DORotate(box, c.end, 1, c.mode)->SetEase(Ease::Linear);
        w.Frames(30);
        // Compares headings and not numbers, since 359.9 and 0 are close together here.
        EXPECT_LT(Rotation::Angle(box->angle(), c.halfway), 0.5f);
        w.Frames(30);
        // A target past a full turn is stored normalised: 710 ends on the same heading as 350.
        EXPECT_EQ(box->angle(), Mathf::NormalizeAngle(c.end));
    }
}

// --- callbacks and lifetimes ------------------------------------------------------------------

TEST_F(TweenTest, CallbacksMayKillCompleteAndCreateTweens) {
    bool completed = false;
    // A callback needs its own tween, which does not exist until the chain has returned, so it
    // reaches it through a pointer filled in afterwards. That is early enough, as no update runs
    // before the first frame. Being a raw pointer, it does not keep the tween alive.
    Tween* self = nullptr;
    TweenPtr killsItself = TweenExt::DOMoveX(box, 1, 0.5f)->OnUpdate([&] { self->Kill(); })->OnComplete([&] {
        completed = true;
    });
    self = killsItself.get();

    int completes = 0;
    Tween* finisher = nullptr;
    // Kill(true) from within the tween's own update completes it in the first frame; OnComplete
    // must still fire just once.
    TweenPtr completesItself = TweenExt::DOScale(box, 2, 0.5f)->OnUpdate([&] { finisher->Kill(true); })->OnComplete([&] {
        ++completes;
    });
    finisher = completesItself.get();

    Transform* other = GameObject::Create("Other")->transform();
    // The new tween is made while the update pass is running. Both moves take 0.25 s, so 1 s is
    // ample for y to go to 1 and back to -1.
    TweenExt::DOMoveY(other, 1, 0.25f)->OnComplete([&] { TweenExt::DOMoveY(other, -1, 0.25f); });

    int kills = 0;
    float reached = 0;
    SequencePtr s = Tweens::Sequence(Tweens::Persistent);
    // The callback at 0.1 s comes first, so the appended tween begins at 0.1 s, behind it. Killing
    // the sequence from inside its own callback must stop it before that tween writes its first
    // value.
    s->InsertCallback(0.1f, [&] { s->Kill(); })
        ->Append(Tweens::Float(Tweens::Persistent, 0, 1, 0.5f, [&](float v) { reached = v; }))
        ->OnKill([&] { ++kills; });

    w.Seconds(1);
    EXPECT_FALSE(killsItself->IsActive());
    EXPECT_FALSE(completed);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(box->localScale().x, 2);
    EXPECT_EQ(other->position().y, -1) << "the tween made in OnComplete ran";
    EXPECT_EQ(kills, 1);
    EXPECT_EQ(reached, 0) << "killed before it got there";
}

TEST_F(TweenTest, FinishedTweensLetGoOfTheHandlesTheirCallbacksHold) {
    // Weak, so that they tell whether the tweens still exist without keeping them alive.
    std::weak_ptr<Tween> finished, killed;
    {
        // The scope drops the test's own handles. From then on the callbacks, which hold a shared
        // pointer to the very tween that stores them, form a cycle.
        SequencePtr s = Tweens::Sequence(Tweens::Persistent);
        // Two cycles in one sequence: one through a callback on the timeline, one through
        // OnComplete. Both have to be cut when it finishes.
        s->AppendInterval(0.1f)->AppendCallback([s] {})->OnComplete([s] {});
        finished = s;
        TweenPtr t = TweenExt::DOMoveX(box, 1, 1);
        t->OnUpdate([t] {});
        killed = t;
    }
    w.Frames(1);
    // Ends the endlessly self-held move by its target, long before its 1 s is over; the sequence
    // finishes by itself in the frames below.
    Tweens::Kill(box);
    w.Seconds(0.5);
    EXPECT_TRUE(finished.expired());
    EXPECT_TRUE(killed.expired());
}

TEST_F(TweenTest, TweensDieQuietlyWithTheirTargetsObject) {
    bool called = false;
    // Both callbacks set the same flag, so it stays false only if the target's death fires neither
    // of them.
    TweenPtr move = TweenExt::DOMoveX(box, 1, 0.5f)->OnComplete([&] { called = true; })->OnKill([&] { called = true; });
    TweenPtr fade = TweenExt::DOFade(tint, 0, 0.5f);

    Transform* survivor = GameObject::Create("Survivor")->transform();
    SequencePtr s = Tweens::Sequence(Tweens::Persistent);
    // Half of this sequence belongs to the box about to die and half to the survivor. The sequence
    // itself is persistent and has to carry on to its end.
    s->Append(TweenExt::DOScale(box, 2, 0.25f))->Join(TweenExt::DOMoveX(survivor, 1, 0.25f));
    bool sequenceDone = false;
    s->OnComplete([&] { sequenceDone = true; });

    w.Frames(5);
    Object::Destroy(go);
    // With the 5 frames before, this makes 35, more than either the 15 frames of the sequence or
    // the 30 of the move.
    w.Frames(30);
    EXPECT_FALSE(move->IsActive());
    EXPECT_FALSE(fade->IsActive());
    EXPECT_FALSE(called);
    EXPECT_TRUE(sequenceDone) << "a nested tween of a dead object is skipped";
    EXPECT_EQ(survivor->position().x, 1);
}

TEST_F(TweenTest, ATweenSeesItsTargetDieWhateverDiedBeforeAndWhenInTheFrame) {
    Transform* other = GameObject::Create("Other")->transform();
    int updates = 0;
    // Counts one update per frame, so the totals below (10, 12, 13) show exactly in which frames
    // this tween ran.
    TweenPtr move = TweenExt::DOMoveX(other, 1, 1)->OnUpdate([&] { ++updates; });
    w.Frames(5);
    Object::Destroy(go); // another object dies: this target lives on
    w.Frames(5);
    EXPECT_TRUE(move->IsActive());
    EXPECT_EQ(updates, 10);
    EXPECT_EQ(move->target(), other);

    // Destroyed at once by a tween earlier in the same pass: the later tween must not touch it.
    GameObject* victim = GameObject::Create("Victim");
    // Made before the tween on the victim, so it comes first in the pass and destroys the target
    // just ahead of that tween's turn.
    Tweens::Float(Tweens::Persistent, 0, 1, 1, [](float) {})->OnUpdate([&] {
        if (victim) w.world().DestroyImmediate(victim);
        // Cleared so that the second frame does not destroy the object again.
        victim = nullptr;
    });
    int victimUpdates = 0;
    TweenPtr late = TweenExt::DOMoveY(victim->transform(), 1, 1)->OnUpdate([&] { ++victimUpdates; });
    w.Frames(2);
    // Not even the first update may run, as the target was already gone when its turn came.
    EXPECT_EQ(victimUpdates, 0);
    EXPECT_FALSE(late->IsActive());
    EXPECT_TRUE(move->IsActive());
    EXPECT_EQ(updates, 12);

    Object::Destroy(other->gameObject());
    w.Frames(1); // it still moves in the frame whose end destroys its target
    EXPECT_FALSE(move->IsActive());
    // Once its target is dead the tween reports null instead of a pointer to the destroyed
    // transform.
    EXPECT_EQ(move->target(), nullptr);
    w.Frames(5);
    EXPECT_EQ(updates, 13);
}

TEST_F(TweenTest, CallbacksFireAsTheyStandWhenTheirEventComes) {
    // Read by reference when a mark fires, so setting it again for each case makes the logged
    // frame numbers start from that case.
    long long made = 0;
    // Stamped with the frames since the case's tween was made.
    auto mark = [&](const std::string& what) -> TweenCallback {
        return [&, what] { log.push_back(std::to_string(Time::frameCount() - made) + " " + what); };
    };
    struct Case {
        const char* name;
        // Sets the callbacks on a tween of 30 frames. The reference stays valid inside them
        // because the loop holds a handle until the case is over.
        std::function<void(Tween&)> setUp; // on a move of two 0.25 s loops
        std::vector<std::string> log;
    };
    const std::vector<Case> cases = {
        {"none", [](Tween&) {}, {}},
        {"set twice: the last one", [&](Tween& t) { t.OnComplete(mark("first"))->OnComplete(mark("second")); },
         {"30 second"}},
        {"set, then cleared", [&](Tween& t) { t.OnComplete(mark("complete"))->OnComplete(nullptr); }, {}},
        {"cleared without ever being set", [&](Tween& t) { t.OnKill(nullptr); }, {}},
        {"an update that clears itself",
         [&](Tween& t) {
             // Clears its own slot while it is running. The mark is called first, and the log must
             // then hold a single update, from frame 1.
             t.OnUpdate([&, update = mark("update")] {
                 update();
                 t.OnUpdate(nullptr);
             });
         },
         {"1 update"}},
        {"a step that sets the completion",
         [&](Tween& t) {
             // Each step sets the completion anew, the last one in frame 30 itself. It must still
             // fire there, so the steps have to come before the completion is looked up, and the
             // log ends with "30 step", "30 complete".
             t.OnStepComplete([&, step = mark("step")] {
                 step();
                 t.OnComplete(mark("complete"));
             });
         },
         {"15 step", "30 step", "30 complete"}},
        {"a start that sets the kill", [&](Tween& t) { t.OnStart([&] { t.OnKill(mark("kill")); }); }, {"30 kill"}},
        {"an id set after the callbacks", [&](Tween& t) { t.OnStart(mark("start"))->OnComplete(mark("complete"))->SetId("late"); },
         {"1 start", "30 complete"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        made = Time::frameCount();
        // Two loops of 15 frames each, so steps fall on frames 15 and 30 and the end on frame 30.
        TweenPtr tween = TweenExt::DOMoveX(box, 1, 0.25f)->SetLoops(2);
        c.setUp(*tween);
        w.Seconds(1);
        EXPECT_EQ(log, c.log);
        EXPECT_FALSE(tween->IsActive());
    }

    log.clear();
    made = Time::frameCount();
    TweenPtr named = TweenExt::DOMoveX(box, 1, 1)->OnComplete(mark("complete"))->SetId("named");
    EXPECT_EQ(named->id(), TweenId("named"));
    EXPECT_TRUE(Tweens::IsTweening("named"));
    // Kill with completion fires OnComplete inside the call. No frame has passed since the tween
    // was made, hence "0 complete".
    EXPECT_EQ(Tweens::Kill("named", true), 1);
    EXPECT_EQ(log, std::vector<std::string>{"0 complete"});
}

TEST_F(TweenTest, TweensHeldByNoHandleRunOnWhileOthersAroundThemEnd) {
    struct Case {
        const char* name;
        // Covers the first, middle and last place in the row and two neighbours at once, where
        // removing a tween could upset those that remain.
        std::vector<bool> killed; // of three delayed calls made in a row
    };
    const std::vector<Case> cases = {
        {"none", {false, false, false}},       {"the first", {true, false, false}},
        {"the middle one", {false, true, false}}, {"the last", {false, false, true}},
        {"the first two", {true, true, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Nothing here owns the tweens: they have to live on by themselves until they finish or
        // are killed.
        std::vector<std::weak_ptr<Tween>> made;
        int calls[3] = {};
        for (int i = 0; i < 3; ++i)
            made.push_back(Tweens::DelayedCall(Tweens::Persistent, 0.5f, [&calls, i] { ++calls[i]; })->SetId(100 + i));
        // Lets all three run a little first, so the kills hit tweens already under way.
        w.Frames(2);
        for (int i = 0; i < 3; ++i)
            if (c.killed[i]) Tweens::Kill(100 + i);
        // Time for the killed tweens to be released; after it their weak pointers must have
        // expired, and those of the others must not.
        w.Frames(2);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(Tweens::IsTweening(100 + i), !c.killed[i]) << i;
            EXPECT_EQ(made[i].expired(), c.killed[i]) << i;
        }
        // With the 4 frames before, this passes the 30 frames of the delay, so each survivor has
        // made its one call and been released as well.
        w.Seconds(0.5);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(calls[i], c.killed[i] ? 0 : 1) << i;
            EXPECT_TRUE(made[i].expired()) << i;
        }
    }
}

// --- owners -----------------------------------------------------------------------------------

TEST_F(TweenTest, OwnedTweensDieWithTheirSceneAndPersistentOnesLiveOn) {
    // The builder creates "Popup" as part of the scene, so loading "Map" destroys it and, with it,
    // the owner of the tweens below.
    w.world().AddScene("Play", [](const Scene&) { GameObject::Create("Popup")->AddComponent<Tint>(); });
    w.world().AddScene("Map", nullptr);
    w.world().LoadSceneImmediate(0);
    Tint* popup = GameObject::Find("Popup")->GetComponent<Tint>();
    bool ownedCalled = false, persistentCalled = false, sequenceCalled = false;
    float value = 0;
    // An owner may be a component, as here, or a game object, as for the sequence below. Setting
    // the flag from both the delayed call and an OnKill shows that owned tweens end without any
    // callback.
    Tweens::DelayedCall(popup, 0.5f, [&] { ownedCalled = true; })->SetId("owned");
    Tweens::Float(popup, 0, 1, 0.5f, [&](float v) { value = v; })->OnKill([&] { ownedCalled = true; });
    Tweens::Sequence(popup->gameObject())->AppendInterval(0.5f)->OnComplete([&] { sequenceCalled = true; });
    Tweens::DelayedCall(Tweens::Persistent, 0.5f, [&] { persistentCalled = true; });
    w.Frames(2);
    // Two of the 30 frames have run. The switch takes effect during the next frame, well before
    // any of the tweens is due.
    ASSERT_TRUE(SceneManager::LoadScene("Map"));
    w.Frames(1);
    EXPECT_FALSE(Tweens::IsTweening("owned")) << "gone with its owner, before any further update";
    // Even asked to complete, there is nothing left to find, so no callback can reach the
    // destroyed popup.
    EXPECT_EQ(Tweens::Kill("owned", true), 0);
    w.Seconds(1);
    EXPECT_FALSE(ownedCalled);
    EXPECT_FALSE(sequenceCalled);
    // The tween had a few frames before its owner died, so the value may have left 0, but it must
    // not have come near the end.
    EXPECT_LT(value, 0.5f);
    EXPECT_TRUE(persistentCalled);
}

TEST_F(TweenTest, ATweenHeldByHandleNeverCallsIntoItsDestroyedOwner) {
    int calls = 0;
    // Handles kept past the owner's death. Each possible way into the callbacks (call, setter,
    // completion, kill) adds to one counter.
    std::vector<TweenPtr> held = {
        Tweens::DelayedCall(tint, 1, [&] { ++calls; })->OnKill([&] { ++calls; }),
        Tweens::To(go, [] { return Vector2{}; }, [&](Vector2) { ++calls; }, Vector2{1, 1}, 1)->OnComplete([&] { ++calls; }),
    };
    Object::Destroy(go);
    w.Frames(1); // the tweens still update in the frame whose end destroys their owner
    // Taken after the last legitimate update, since the setter of the second tween may have run in
    // that frame.
    const int before = calls;
    for (const TweenPtr& tween : held) {
        EXPECT_FALSE(tween->IsActive());
        // Asking a dead tween to complete or be killed, even with callbacks wanted, must change
        // nothing.
        tween->Complete(true);
        tween->Kill(true);
    }
    w.Seconds(1.5);
    EXPECT_EQ(calls, before);
}

TEST_F(TweenTest, AnOwnerAlreadyGoneGivesAnInertTween) {
    // Created before the faulty call, so that its log line is caught.
    test::LogCapture capture;
    bool called = false;
    TweenPtr orphan = Tweens::DelayedCall(nullptr, 0.1f, [&] { called = true; });
    // The handle is not null, only inactive, so a caller can go on using it without a check.
    EXPECT_FALSE(orphan->IsActive());
    EXPECT_TRUE(capture.Contains("DelayedCall: the owner is gone"));
    EXPECT_EQ(capture.lines().size(), 1u) << "one line for one fault";
    // Well past the delay of 0.1 s, so a call that was still scheduled would have shown.
    w.Seconds(0.5);
    EXPECT_FALSE(called);
}

// --- bad input --------------------------------------------------------------------------------

TEST_F(TweenTest, BadInputLogsAndGivesASafeResult) {
    test::LogCapture capture;
    bool called = false;
    // The chained calls show that a missing target still gives a tween that can be configured; its
    // callback must not fire in the frames run below.
    TweenPtr none = TweenExt::DOMove(nullptr, {1, 1}, 1)->SetEase(Ease::OutBack)->OnComplete([&] { called = true; });
    EXPECT_FALSE(none->IsActive());
    EXPECT_TRUE(capture.Contains("DOMove"));

    // A negative duration is logged and then treated as no length at all, so the first frame
    // already puts the box at 2.
    TweenPtr negative = TweenExt::DOMoveX(box, 2, -1);
    EXPECT_TRUE(capture.Contains("duration"));
    w.Frames(1);
    EXPECT_EQ(X(), 2) << "a tween of no length ends at its first update";

    SequencePtr s = Tweens::Sequence(Tweens::Persistent);
    TweenPtr once = TweenExt::DOMoveY(box, 1, 0.25f);
    // The second Append of the same tween is logged and left out; accepting it would make the
    // duration 0.5 s.
    s->Append(once)->Append(once);
    EXPECT_TRUE(capture.Contains("already in a sequence"));
    EXPECT_EQ(s->Duration(), 0.25f);
    // One frame starts the sequence. From then on its timeline is fixed, and the Append below is
    // logged without lengthening it.
    w.Frames(1);
    s->Append(TweenExt::DOScale(box, 2, 1));
    EXPECT_TRUE(capture.Contains("started"));
    EXPECT_EQ(s->Duration(), 0.25f);
    w.Frames(60);
    EXPECT_FALSE(called);
}

} // namespace
} // namespace qt
