// Animation controllers: transitions on triggers and bools, state ends, `next` states, rewinding.

#include "engine/GameObject.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace qt {
namespace {

/// A popup's controller: Idle, then Show (0.5 s) into Shown, and Hide (0.25 s) into Hidden.
std::shared_ptr<AnimatorController> PopupController() {
    // Every call on the controller hands the controller back, so one chain can build it all.
    // AddState takes a name, a length in seconds, whether the state loops and, for Show and Hide,
    // the state to enter at its end. Idle comes first because the first state added is the one an
    // animator starts in.
    auto c = std::make_shared<AnimatorController>("Popup");
    c->AddState("Idle", 1.0f, true)
        .AddState("Show", 0.5f, false, "Shown")
        .AddState("Shown", 2.0f, true)
        .AddState("Hide", 0.25f, false, "Hidden")
        .AddState("Hidden", 1.0f, false)
        .AddTriggerTransition("Idle", "Show", "show")
        .AddTriggerTransition("Shown", "Hide", "hide")
        .AddAnyStateTriggerTransition("Idle", "Reset")
        .AddBool("Pressed");
    return c;
}

// The controller comes as a shared pointer to const: it holds the states and transitions, while
// current state, clock and trigger values belong to the animator. Several animators can therefore
// play one controller, as the "Picks" test does. Create takes no world, so callers make their
// TestWorld first.
Animator* MakeAnimator(std::shared_ptr<const AnimatorController> controller, const std::string& name = "Popup") {
    GameObject* go = GameObject::Create(name);
    return go->AddComponent<Animator>(std::move(controller));
}

TEST(Animator, StartsInTheDefaultState) {
    test::TestWorld w;
    Animator* a = MakeAnimator(PopupController());
    EXPECT_EQ(a->GetCurrentStateName(), "Idle");
    EXPECT_TRUE(a->IsInState("Idle"));
    EXPECT_FLOAT_EQ(a->GetCurrentStateLength(), 1.0f);
    EXPECT_FLOAT_EQ(a->normalizedTime(), 0.0f);
    w.Frames(1);
    EXPECT_FLOAT_EQ(a->normalizedTime(), 0.0f) << "the clock starts in the frame after entry";
    // Idle is 1 s long and a frame is 1/60 s, so 30 frames after the first bring the clock to
    // 30/60 = 0.5 of the pass.
    w.Frames(30);
    EXPECT_NEAR(a->normalizedTime(), 0.5f, 1e-4f);
}

TEST(Animator, TriggerFiresItsTransitionAndIsConsumed) {
    test::TestWorld w;
    Animator* a = MakeAnimator(PopupController());
    w.Frames(2);
    a->SetTrigger("show");
    EXPECT_TRUE(a->IsTriggerSet("show"));
    // SetTrigger by itself changes no state. The transition is taken when the animator advances in
    // the next frame, which also clears the trigger.
    w.Frames(1);
    EXPECT_TRUE(a->IsInState("Show"));
    EXPECT_FALSE(a->IsTriggerSet("show")) << "consumed by the transition it fired";
    EXPECT_FLOAT_EQ(a->GetCurrentStateLength(), 0.5f);
}

TEST(Animator, TriggerWithoutATransitionStaysSetUntilUsed) {
    test::TestWorld w;
    Animator* a = MakeAnimator(PopupController());
    a->SetTrigger("hide"); // Idle has no "hide" transition
    w.Frames(5);
    EXPECT_TRUE(a->IsInState("Idle"));
    EXPECT_TRUE(a->IsTriggerSet("hide"));
    // Play moves to Shown without using up the waiting trigger. Shown does have a "hide"
    // transition, so the trigger set five frames earlier fires when the animator next advances.
    a->Play("Shown");
    w.Frames(1);
    EXPECT_TRUE(a->IsInState("Hide")) << "the old trigger fires once a state has its transition";
    EXPECT_FALSE(a->IsTriggerSet("hide"));

    a->SetTrigger("show");
    // Idle has a transition on "show", so without this reset the two frames below would carry the
    // animator on to Show.
    a->ResetTrigger("show");
    a->Play("Idle");
    w.Frames(2);
    EXPECT_TRUE(a->IsInState("Idle"));
}

TEST(Animator, StateEndEventAndNextState) {
    test::TestWorld w;
    Animator* a = MakeAnimator(PopupController());
    std::vector<std::string> ended, entered;
    a->onStateEnd.Add([&](const std::string& s) { ended.push_back(s); });
    a->onStateEnter.Add([&](const std::string& s) { entered.push_back(s); });
    a->SetTrigger("show");
    w.Frames(1); // enters Show at the end of this frame
    ASSERT_TRUE(a->IsInState("Show"));
    // One frame short of the end: 29/60 s is 0.483 s of Show's 0.5 s, so neither the end event nor
    // the move to Shown may have happened yet.
    w.Frames(29);
    EXPECT_TRUE(a->IsInState("Show"));
    EXPECT_TRUE(ended.empty());
    w.Frames(1); // 30 frames of 1/60 s = the state's 0.5 s
    // Reaching the end reports Show and enters its `next` state within the same frame, so no frame
    // is spent in a finished Show.
    EXPECT_EQ(ended, std::vector<std::string>{"Show"});
    EXPECT_TRUE(a->IsInState("Shown"));
    EXPECT_EQ(entered, (std::vector<std::string>{"Show", "Shown"}));

    // A looping state reports the end of every pass: Shown is 2 s long.
    w.Seconds(4.01);
    // 4.01 s holds two whole passes of 2 s but not a third, so "Shown" is added exactly twice.
    EXPECT_EQ(ended, (std::vector<std::string>{"Show", "Shown", "Shown"}));

    // A non-looping state without `next` stays, reporting its end once.
    a->SetTrigger("hide");
    // This frame only takes the transition to Hide. The 2 s after it cover Hide's 0.25 s and
    // Hidden's 1 s, and leave about 0.75 s over, which puts Hidden's normalized time near 1.75.
    w.Frames(1);
    w.Seconds(2.0);
    EXPECT_TRUE(a->IsInState("Hidden"));
    // Leaving Shown by a trigger adds no third "Shown": the event stands for a pass running out,
    // not for a state being left. "Hidden" appears once although its clock ran on well past the
    // end.
    EXPECT_EQ(ended, (std::vector<std::string>{"Show", "Shown", "Shown", "Hide", "Hidden"}));
    EXPECT_GT(a->normalizedTime(), 1.0f) << "normalized time grows past the end";
}

TEST(Animator, BoolTransitionsFollowTheValue) {
    test::TestWorld w;
    auto c = std::make_shared<AnimatorController>("Button");
    // "Down" is not declared with AddBool here. Naming it in a transition is enough for SetBool
    // and GetBool to know it.
    c->AddState("Normal", 1, true).AddState("Pressed", 1, true)
        .AddBoolTransition("Normal", "Pressed", "Down", true)
        .AddBoolTransition("Pressed", "Normal", "Down", false);
    Animator* a = MakeAnimator(c, "Button");
    w.Frames(3);
    EXPECT_TRUE(a->IsInState("Normal"));
    a->SetBool("Down", true);
    EXPECT_TRUE(a->GetBool("Down"));
    w.Frames(1);
    EXPECT_TRUE(a->IsInState("Pressed"));
    // The one way out of Pressed wants "Down" to be false, so the state has to hold for as long as
    // the value stays true.
    w.Frames(5);
    EXPECT_TRUE(a->IsInState("Pressed"));
    EXPECT_TRUE(a->GetBool("Down")) << "bools are not consumed";
    a->SetBool("Down", false);
    w.Frames(1);
    EXPECT_TRUE(a->IsInState("Normal"));
}

TEST(Animator, AnyStateBoolTransitionDoesNotRestartItsState) {
    test::TestWorld w;
    auto c = std::make_shared<AnimatorController>("Monster");
    // The any-state transition's condition stays true while Frozen plays, since a bool is not
    // consumed. It must not lead from Frozen into Frozen again, or the state would be entered
    // afresh in frame after frame and its clock would stay at 0.
    c->AddState("Walk", 1, true).AddState("Frozen", 1, true).AddAnyStateBoolTransition("Frozen", "Ice", true);
    Animator* a = MakeAnimator(c, "Monster");
    a->SetBool("Ice", true);
    w.Frames(1);
    ASSERT_TRUE(a->IsInState("Frozen"));
    // Entry took the frame before, so 30 frames make 0.5 s of a 1 s state. A restart on the way
    // would leave a smaller value.
    w.Frames(30);
    EXPECT_NEAR(a->normalizedTime(), 0.5f, 1e-4f);
}

TEST(Animator, FloatAndIntegerConditionsAndExitTime) {
    test::TestWorld w;
    auto c = std::make_shared<AnimatorController>("Gauge");
    c->AddState("Low", 1, true).AddState("High", 1, true).AddState("Max", 1, true);
    AnimatorTransition toHigh;
    toHigh.from = "Low";
    toHigh.to = "High";
    toHigh.conditions = {AnimatorCondition::Float("Level", AnimatorConditionMode::Greater, 0.5f)};
    c->AddTransition(toHigh);
    AnimatorTransition toMax;
    toMax.from = "High";
    toMax.to = "Max";
    toMax.conditions = {AnimatorCondition::Int("Stars", AnimatorConditionMode::Equals, 3)};
    // High is 1 s long, so an exit time of 0.5 is reached 30 frames after entry. The condition and
    // the exit time must both be met before the transition is taken.
    toMax.exitTime = 0.5f;
    c->AddTransition(toMax);
    Animator* a = MakeAnimator(c, "Gauge");
    // Exactly the threshold: Greater is strict, so 0.5 does not pass 0.5 and the animator stays in
    // Low.
    a->SetFloat("Level", 0.5f);
    w.Frames(2);
    EXPECT_TRUE(a->IsInState("Low"));
    a->SetFloat("Level", 0.75f);
    w.Frames(1);
    EXPECT_TRUE(a->IsInState("High"));
    a->SetInteger("Stars", 3);
    EXPECT_EQ(a->GetInteger("Stars"), 3);
    // "Stars" already equals 3, but 20/60 = 0.33 is still below the exit time. The 11 frames below
    // make 31 in all, one more than the 30 needed.
    w.Frames(20);
    EXPECT_TRUE(a->IsInState("High")) << "waits for its exit time";
    w.Frames(11);
    EXPECT_TRUE(a->IsInState("Max"));
}

TEST(Animator, DisablingRewindsToTheDefaultState) {
    test::TestWorld w;
    Animator* a = MakeAnimator(PopupController());
    a->SetTrigger("show");
    a->SetBool("Pressed", true);
    // One frame enters Show, 30 more play it to its end and enter Shown, and the rest are spent
    // there. The object is thus switched off far from the default state, with a bool still set.
    w.Frames(40);
    ASSERT_TRUE(a->IsInState("Shown"));
    a->gameObject()->SetActive(false);
    w.Frames(5);
    a->gameObject()->SetActive(true);
    // No frame runs between the activation and these checks, so the rewind cannot depend on the
    // animator advancing. It covers the parameters as well as the state: "Pressed" was true
    // before.
    EXPECT_TRUE(a->IsInState("Idle"));
    EXPECT_FALSE(a->GetBool("Pressed"));

    // With this flag the same off and on leaves the state alone. This time the component is
    // switched rather than its object, which goes the other way round the rewind.
    a->keepAnimatorStateOnDisable = true;
    a->Play("Shown");
    a->SetEnabled(false);
    a->SetEnabled(true);
    EXPECT_TRUE(a->IsInState("Shown"));
}

TEST(Animator, AnyStateTriggerAndSpeed) {
    test::TestWorld w;
    Animator* a = MakeAnimator(PopupController());
    a->Play("Shown");
    w.Frames(3);
    // "Reset" belongs to no single state, so it must also fire from Shown, whose own transition
    // listens to "hide".
    a->SetTrigger("Reset");
    w.Frames(1);
    EXPECT_TRUE(a->IsInState("Idle"));

    // Speed scales the time the clock gains: at 0 it stands still for all 30 frames, and at 2 the
    // 15 frames below count as 30, which is 0.5 of Idle's 1 s.
    a->speed = 0;
    w.Frames(30);
    EXPECT_FLOAT_EQ(a->normalizedTime(), 0.0f);
    a->speed = 2;
    w.Frames(15);
    EXPECT_NEAR(a->normalizedTime(), 0.5f, 1e-4f);
}

// Transitions added in an interleaved order: each state's are tried in the order added, any-state
// ones before them, and a state's transitions are never taken from another state.
TEST(Animator, TheFirstTransitionThatHoldsWinsAnyStateFirst) {
    test::TestWorld w;
    auto c = std::make_shared<AnimatorController>("Picks");
    c->AddState("A", 1.0f, true)
        .AddState("B", 1.0f, true)
        .AddState("C", 1.0f, true)
        .AddState("D", 1.0f, true)
        .AddTriggerTransition("A", "B", "x")
        .AddTriggerTransition("B", "C", "x")
        .AddAnyStateTriggerTransition("D", "w")
        .AddTriggerTransition("A", "C", "y")
        .AddTriggerTransition("C", "A", "y")
        .AddAnyStateTriggerTransition("B", "z");
    struct Case {
        const char* from;
        std::vector<std::string> triggers;
        const char* to;
    };
    // From A with "y" and "x" set, both of A's transitions hold; the one to B was added first and
    // wins, although "y" was set first. With "y" and "z" the any-state one to B goes before A's
    // own to C. With "z" and "w" both are any-state ones, and "w" was added first, so D wins. B
    // ignores "y", which only A and C listen to.
    const std::vector<Case> cases = {
        {"A", {"x"}, "B"},      {"A", {"y"}, "C"},      {"A", {"y", "x"}, "B"}, {"B", {"x"}, "C"},
        {"B", {"y"}, "B"},      {"C", {"y"}, "A"},      {"C", {"x"}, "C"},      {"A", {"y", "z"}, "B"},
        {"C", {"z", "w"}, "D"}, {"D", {"x", "y"}, "D"},
    };
    for (const Case& k : cases) {
        // A new animator for each case starts with no triggers set. Those of earlier cases stay in
        // the world and go on running, which does no harm because all they share is the
        // controller.
        Animator* a = MakeAnimator(c, k.from);
        a->Play(k.from);
        for (const std::string& t : k.triggers) a->SetTrigger(t);
        // Exactly one frame, since triggers that lost are still set. After C has gone to D on "w",
        // "z" is still waiting and could take D to B in the frame after.
        w.Frames(1);
        std::string set;
        for (const std::string& t : k.triggers) set += t;
        EXPECT_EQ(a->GetCurrentStateName(), k.to) << "from " << k.from << " with " << set;
    }
}

TEST(Animator, UnknownNamesLogOnceAndDoNothing) {
    test::TestWorld w;
    test::LogCapture capture;
    Animator* a = MakeAnimator(PopupController());
    // Bad names are used twice on purpose: the second call must add no line to the log, or code
    // that repeats a wrong name each frame would flood it.
    a->SetTrigger("NoSuchTrigger");
    a->SetTrigger("NoSuchTrigger");
    a->Play("NoSuchState");
    a->Play("NoSuchState");
    EXPECT_FALSE(a->GetBool("NoSuchBool"));
    // The name exists but has another type. If this set the trigger after all, Idle would move to
    // Show in the two frames below.
    a->SetBool("show", true); // a trigger, not a bool
    w.Frames(2);
    EXPECT_TRUE(a->IsInState("Idle"));
    int triggerLines = 0, stateLines = 0;
    for (const std::string& line : capture.lines()) {
        if (line.find("NoSuchTrigger") != std::string::npos) ++triggerLines;
        if (line.find("NoSuchState") != std::string::npos) ++stateLines;
    }
    EXPECT_EQ(triggerLines, 1);
    EXPECT_EQ(stateLines, 1);
    EXPECT_TRUE(capture.Contains("NoSuchBool"));

    // No controller at all: still no crash.
    Animator* bare = GameObject::Create("Bare")->AddComponent<Animator>();
    bare->SetTrigger("x");
    bare->Play("y");
    w.Frames(1);
    // Without a controller there is no current state, so the name reads as empty and the length as
    // 0.
    EXPECT_EQ(bare->GetCurrentStateName(), "");
    EXPECT_FLOAT_EQ(bare->GetCurrentStateLength(), 0.0f);
}

TEST(Animator, FramesFollowTheStateTime) {
    test::TestWorld w;
    auto c = std::make_shared<AnimatorController>("Coin");
    // Four frames share 0.4 s, 0.1 s each. The frame shown is the share of the pass times four,
    // rounded down: 7/60 s is 0.29 of it, giving 1.17 and so index 1, and 19/60 s gives 3.17 and
    // so index 3.
    c->AddState("Spin", 0.4f, true).SetFrames("Spin", {"coin_0", "coin_1", "coin_2", "coin_3"});
    c->AddState("Still", 1, false);
    Animator* a = MakeAnimator(c, "Coin");
    // The first frame can be read before the world has run at all, so a freshly made object has
    // something to show.
    EXPECT_EQ(a->currentFrame(), "coin_0");
    w.Frames(1 + 7); // 7/60 s = 0.29 of the pass
    EXPECT_EQ(a->currentFrame(), "coin_1");
    w.Frames(12); // 19/60 s = 0.79 of a pass
    EXPECT_EQ(a->currentFrame(), "coin_3");
    w.Frames(6); // 25/60 s: into the second pass
    EXPECT_EQ(a->currentFrame(), "coin_0");
    a->Play("Still");
    // Still has no frames set, so the name is empty and the index -1. Both follow Play at once,
    // without a frame in between.
    EXPECT_EQ(a->currentFrame(), "");
    EXPECT_EQ(a->currentFrameIndex(), -1);
}

/// Sets a trigger from Update: the animator, advancing after Update, reacts in the same frame.
class Tapper : public Behaviour {
public:
    Animator* animator = nullptr;
    bool tap = false;
    void Update() override {
        if (tap) animator->SetTrigger("show");
        // Cleared after use, so one tap sets the trigger in one Update. `animator` must be
        // assigned before `tap` is raised, as it is used unchecked.
        tap = false;
    }
};

TEST(Animator, TriggerSetInUpdateIsSeenThatFrame) {
    test::TestWorld w;
    GameObject* go = GameObject::Create("Popup");
    auto* tapper = go->AddComponent<Tapper>(); // updates before the animator is even created
    tapper->animator = go->AddComponent<Animator>(PopupController());
    w.Frames(2);
    // Only the flag is raised here; the trigger itself is set inside the next Update. Were the
    // animator to advance before that Update, Show would come a frame late and the check would
    // fail.
    tapper->tap = true;
    w.Frames(1);
    EXPECT_TRUE(tapper->animator->IsInState("Show"));
}

TEST(Animator, EndCallbackMayDeactivateTheObject) {
    test::TestWorld w;
    Animator* a = MakeAnimator(PopupController());
    // The callback runs while the animator is in the middle of advancing, with Hide's `next` state
    // still to be dealt with. Deactivating the object at that point must be allowed.
    a->onStateEnd.Add([a](const std::string& s) {
        if (s == "Hide") a->gameObject()->SetActive(false); // like a popup's DeactivePopup
    });
    a->Play("Hide");
    w.Seconds(0.5);
    EXPECT_FALSE(a->gameObject()->activeSelf());
    // The rewind must hold here too: the animator may not come back in Hide, or in the Hidden
    // state that was due when the callback ran.
    a->gameObject()->SetActive(true);
    EXPECT_TRUE(a->IsInState("Idle"));
}

/// A fade cover: "Shown" holds alpha 1, "FadeOut" (0.5 s) takes the group to 0 and stays there.
std::shared_ptr<AnimatorController> CoverController() {
    auto c = std::make_shared<AnimatorController>("Cover");
    // A key is a time in seconds and a value. Shown's single key holds 1 throughout, while
    // FadeOut's two keys span its whole 0.5 s. "FadeOut" names both a state and the trigger that
    // leads to it.
    c->AddState("Shown", 1.0f, true)
        .AddState("FadeOut", 0.5f, false)
        .AddTrack("Shown", PropertyTrack::Of(AnimatedProperty::Alpha, {{0, 1}}))
        .AddTrack("FadeOut", PropertyTrack::Of(AnimatedProperty::Alpha, {{0, 1}, {0.5f, 0}}))
        .AddTriggerTransition("Shown", "FadeOut", "FadeOut");
    return c;
}

TEST(AnimatorTracks, PropertyTrackFadesAGroupFromOneToZeroInItsLength) {
    test::TestWorld w;
    GameObject* go = GameObject::Create("FadePanel");
    auto* group = go->AddComponent<CanvasGroup>();
    // A value that neither track gives in the checks, so the group reads 1 below only if the track
    // was really applied.
    group->SetAlpha(0.3f);
    Animator* a = go->AddComponent<Animator>(CoverController());
    w.Frames(1);
    EXPECT_FLOAT_EQ(group->alpha(), 1) << "the default state's track applies from its first frame";
    a->SetTrigger("FadeOut");
    w.Frames(1); // the transition: the new state's clock starts next frame
    EXPECT_FLOAT_EQ(group->alpha(), 1);
    struct Step {
        int frames;
        float alpha;
    };
    // The steps add up: 15 frames are 0.25 s, half the fade; 14 more make 29/60 s and leave 1/30;
    // one more reaches 0. The last 30 run past the end, where the final key's value must hold.
    for (const Step& step : std::vector<Step>{{15, 0.5f}, {14, 1.0f / 30}, {1, 0}, {30, 0}}) {
        w.Frames(step.frames);
        EXPECT_NEAR(group->alpha(), step.alpha, 1e-4f) << "after " << step.frames << " more frames";
    }
    EXPECT_TRUE(a->IsInState("FadeOut"));
}

// The fadeable is found by a cast kept per component class; the second round meets every class
// again, and a renderer behind other components or under a group must still get the right alpha.
TEST(AnimatorTracks, AlphaTracksFindTheFadeableWhateverSitsBesideIt) {
    test::TestWorld w;
    struct Case {
        const char* name;
        bool animatorFirst;
        bool group;
    };
    const std::vector<Case> cases = {
        {"renderer alone", false, false},
        {"animator before the renderer", true, false},
        {"group over the renderer", false, true},
    };
    for (int round = 0; round < 2; ++round) {
        for (const Case& c : cases) {
            GameObject* go = GameObject::Create(c.name);
            // Here the animator is made before there is anything to fade, so it has to find a
            // renderer that was added after it.
            if (c.animatorFirst) go->AddComponent<Animator>(CoverController());
            auto* renderer = go->AddComponent<SpriteRenderer>();
            renderer->SetAlpha(0.3f);
            CanvasGroup* group = c.group ? go->AddComponent<CanvasGroup>() : nullptr;
            if (group) group->SetAlpha(0.3f);
            Animator* a = c.animatorFirst ? go->GetComponent<Animator>() : go->AddComponent<Animator>(CoverController());
            w.Frames(1);
            a->SetTrigger("FadeOut");
            // One frame for the transition and 15 of the fade, which is 0.25 s of 0.5 s and
            // therefore alpha 0.5.
            w.Frames(1 + 15);
            const float faded = group ? group->alpha() : renderer->alpha();
            EXPECT_NEAR(faded, 0.5f, 1e-4f) << c.name << ", round " << round;
            if (group) {
                // The renderer must keep the 0.3 it was given. Were the track to write to both,
                // the fade would be applied twice to what is drawn.
                EXPECT_FLOAT_EQ(renderer->alpha(), 0.3f) << "the group wins over its renderer";
            }
        }
    }
}

TEST(AnimatorTracks, KeysEaseScaleAndMoveAChildAndLoop) {
    test::TestWorld w;
    auto c = std::make_shared<AnimatorController>("Busy");
    // The last argument is the path of the child to move, from the animator's own object
    // downwards. Without one, as for PositionY, the track moves the animator's object itself.
    c->AddState("Spin", 1.0f, true)
        .AddTrack("Spin", PropertyTrack::Of(AnimatedProperty::Angle, {{0, 0}, {1, -360}}, "Ring"))
        .AddTrack("Spin", PropertyTrack::Of(AnimatedProperty::Scale, {{0, 1}, {0.5f, 2, Ease::OutSine}, {1, 1}}, "Ring/Dot"))
        .AddTrack("Spin", PropertyTrack::Of(AnimatedProperty::PositionY, {{0, 0}, {1, 10, Ease::InBack}}));
    GameObject* go = GameObject::Create("Busy");
    Transform* ring = GameObject::Create("Ring", go->transform())->transform();
    Transform* dot = GameObject::Create("Dot", ring)->transform();
    go->AddComponent<Animator>(c);
    w.Frames(1 + 15); // a quarter pass
    EXPECT_NEAR(ring->localAngle(), 270, 1e-3f) << "-90 read back in [0, 360)";
    // At 0.25 s the track is halfway to its key at 0.5 s, on the way from 1 to 2, so the scale is
    // 1 plus the ease at 0.5. The ease used is that of the key being approached.
    EXPECT_NEAR(dot->localScale().x, 1 + EaseValue(Ease::OutSine, 0.5f), 1e-4f);
    EXPECT_LT(go->transform()->localPosition().y, 0) << "InBack pulls back below the first key";
    w.Frames(60); // one pass later the loop is at the same place
    // The y axis this time: a scale track has one value and writes it to both axes.
    EXPECT_NEAR(dot->localScale().y, 1 + EaseValue(Ease::OutSine, 0.5f), 1e-4f);
}

TEST(AnimatorTracks, ATrackAddedWhilePlayingApplies) {
    test::TestWorld w;
    auto c = std::make_shared<AnimatorController>("Late");
    c->AddState("Idle", 1.0f, true);
    GameObject* go = GameObject::Create("Late");
    go->AddComponent<Animator>(c);
    w.Frames(2);
    // The animator has already played Idle for two frames without tracks. It must notice the
    // change to its controller, and not rely on what it gathered when the state began.
    c->AddTrack("Idle", PropertyTrack::Of(AnimatedProperty::Scale, {{0, 3}}));
    w.Frames(1);
    EXPECT_EQ(go->transform()->localScale(), Vector2(3, 3));
}

TEST(AnimatorTracks, MissingTargetsAreSkipped) {
    test::TestWorld w;
    auto c = std::make_shared<AnimatorController>("Stray");
    c->AddState("Idle", 1.0f, true)
        .AddTrack("Idle", PropertyTrack::Of(AnimatedProperty::Alpha, {{0, 0.5f}}))          // nothing fadeable
        .AddTrack("Idle", PropertyTrack::Of(AnimatedProperty::Scale, {{0, 3}}, "Gone/Child")); // no such child
    GameObject* go = GameObject::Create("Stray");
    go->AddComponent<Animator>(c);
    w.Frames(3);
    // The scale track whose child is missing must be dropped. Falling back to the animator's own
    // object would have made this 3.
    EXPECT_EQ(go->transform()->localScale(), Vector2::one());
}

} // namespace
} // namespace qt
