/*
 * Builds the screen fader as a black panel whose alpha is driven by an animation controller with
 * four states. Register only stores the builder under the template's name; the objects are made
 * when the template is built. From then on the two triggers named in Settings move the panel
 * between its states, and each state entered decides whether the panel takes taps.
 */
#include "app/FadePanelLayer.h"

#include "core/Settings.h"
#include "engine/GameObject.h"
#include "engine/Prefabs.h"
#include "engine/animation/Animator.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "presentation/FadePanel.h"

namespace qt {

namespace {
/// Over the popups too.
constexpr int FaderSortingOrder = 1000;

/// The panel's alpha: opaque, fading out, clear, fading in.
std::shared_ptr<const AnimatorController> FaderController() {
    // Made on the first call and then shared as const by the animators of later builds.
    static const auto controller = [] {
        const float t = FadePanelLayer::FadeSeconds;
        const auto alpha = [](std::vector<Keyframe> keys) { return PropertyTrack::Of(AnimatedProperty::Alpha, keys); };
        auto c = std::make_shared<AnimatorController>("ScreenFader");
        c->AddState("Covered", 1, true)
            .AddState("FadingOut", t, false, "Clear")
            .AddState("Clear", 1, true)
            .AddState("FadingIn", t, false, "Covered");
        c->AddTrack("Covered", alpha({{0, 1}}));
        // Each fade ends on the constant alpha of the state that follows it, here 0 for Clear, so
        // the change of state shows no jump.
        c->AddTrack("FadingOut", alpha({{0, 1}, {t, 0, Ease::InSine}}));
        c->AddTrack("Clear", alpha({{0, 0}}));
        c->AddTrack("FadingIn", alpha({{0, 0}, {t, 1, Ease::OutSine}}));
        // Uncovering starts from Covered alone, while the covering trigger is taken in any state.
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
    // While the panel covers the screen or is about to, taps stop at it; the scene being
    // uncovered can be played at once.
    Ref<UIImage> look(image);
    animator->onStateEnter.Add([look](const std::string& state) {
        if (look) look->raycastTarget = state == "FadingIn" || state == "Covered";
    });
}
} // namespace

void FadePanelLayer::Register() { Prefabs::Register(FadePanel::LayerTemplate, BuildFader); }

} // namespace qt
