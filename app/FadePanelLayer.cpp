#include "app/FadePanelLayer.h"

#include "core/Settings.h"
#include "engine/GameObject.h"
#include "engine/Prefabs.h"
#include "engine/animation/Animator.h"
#include "engine/tween/TweenExt.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "presentation/FadePanel.h"

namespace qt {

namespace {
/// Over the popups too.
constexpr int FaderSortingOrder = 1000;

std::shared_ptr<const AnimatorController> FaderController() {
    static const auto controller = [] {
        auto c = std::make_shared<AnimatorController>("ScreenFader");
        c->AddState("Covered", 1, true)
            .AddState("FadingOut", FadePanelLayer::FadeSeconds, false, "Clear")
            .AddState("Clear", 1, true)
            .AddState("FadingIn", FadePanelLayer::FadeSeconds, false, "Covered");
        c->AddTriggerTransition("Covered", "FadingOut", Settings::ScreenFadeOutTrigger);
        c->AddAnyStateTriggerTransition("FadingIn", Settings::ScreenFadeInTrigger);
        return c;
    }();
    return controller;
}

void BuildFader(GameObject& root) {
    root.AddComponent<RectTransform>();
    root.AddComponent<Canvas>()->sortingOrder = FaderSortingOrder;
    RectTransform* panel = RectTransform::Create("Panel", root.transform());
    panel->FillParent();
    auto* image = panel->gameObject()->AddComponent<UIImage>();
    image->SetColor(Color::black());
    auto* animator = panel->gameObject()->AddComponent<Animator>(FaderController());
    Ref<UIImage> look(image);
    animator->onStateEnter.Add([look](const std::string& state) {
        if (!look) return;
        Tweens::Kill(look.get());
        // While the panel covers the screen or is about to, taps stop at it; the scene being
        // uncovered can be played at once.
        look->raycastTarget = state == "FadingIn" || state == "Covered";
        if (state == "FadingIn") TweenExt::DOFade(look.get(), 1, FadePanelLayer::FadeSeconds);
        if (state == "FadingOut") TweenExt::DOFade(look.get(), 0, FadePanelLayer::FadeSeconds);
        if (state == "Covered") look->SetAlpha(1);
        if (state == "Clear") look->SetAlpha(0);
    });
}
} // namespace

void FadePanelLayer::Register() { Prefabs::Register(FadePanel::LayerTemplate, BuildFader); }

} // namespace qt
