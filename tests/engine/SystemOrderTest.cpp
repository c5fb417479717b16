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

} // namespace
} // namespace qt
