// The frame loop calls its systems in their declared order, not in the order they were first used.

#include "engine/GameObject.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/AnimatorSystem.h"
#include "engine/tween/TweenSystem.h"
#include "engine/tween/Tweens.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace qt {
namespace {

TEST(SystemOrder, AnimatorsRunBeforeTweensWhicheverWasMadeFirst) {
    for (bool tweensFirst : {true, false}) {
        SCOPED_TRACE(tweensFirst ? "tween system made first" : "animator system made first");
        test::TestWorld w;
        if (tweensFirst)
            w.world().System<TweenSystem>();
        else
            w.world().System<AnimatorSystem>();
        auto controller = std::make_shared<AnimatorController>("Popup");
        controller->AddState("Idle", 1.0f, true).AddState("Show", 0.5f, true).AddTriggerTransition("Idle", "Show", "show");
        Animator* animator = GameObject::Create("Popup")->AddComponent<Animator>(controller);
        Tweens::DelayedCall(animator, 0, [animator] { animator->SetTrigger("show"); });
        w.Frames(1);
        EXPECT_TRUE(animator->IsInState("Idle")) << "the trigger came after this frame's animator pass";
        EXPECT_TRUE(animator->IsTriggerSet("show"));
        w.Frames(1);
        EXPECT_TRUE(animator->IsInState("Show"));
    }
}

std::vector<std::string> systemCalls;

/// A system that only runs after Update, on a late row.
class LateProbe final : public WorldSystem {
public:
    static constexpr SystemOrder order = SystemOrder::DebugOverlay;
    explicit LateProbe(World&) {}
    void AfterUpdate() override { systemCalls.push_back("late.AfterUpdate"); }
};

/// Runs at the start of each frame and after each physics step; makes the late probe after its
/// first Update.
class EarlyProbe final : public WorldSystem {
public:
    static constexpr SystemOrder order = SystemOrder::FpsOverlay;
    explicit EarlyProbe(World& world) : world_(world) {}
    void FrameStart() override { systemCalls.push_back("early.FrameStart"); }
    void FixedStep() override { systemCalls.push_back("early.FixedStep"); }
    void AfterUpdate() override {
        systemCalls.push_back("early.AfterUpdate");
        world_.System<LateProbe>();
    }

private:
    World& world_;
};

/// Each system hears the callbacks it declares, and one made during a pass on a later row
/// hears that pass too.
TEST(SystemOrder, SystemsHearWhatTheyDeclareFromThePassTheyAreMadeIn) {
    test::TestWorld w;
    systemCalls.clear();
    w.world().System<EarlyProbe>();
    w.Frames(2); // a physics step falls in the second frame only
    EXPECT_EQ(systemCalls, (std::vector<std::string>{"early.FrameStart", "early.AfterUpdate", "late.AfterUpdate",
                                                     "early.FrameStart", "early.FixedStep", "early.AfterUpdate",
                                                     "late.AfterUpdate"}));
}

} // namespace
} // namespace qt
