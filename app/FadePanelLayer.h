#pragma once
// The look of the scene fader: the template "FadePanelLayer", a black full-screen panel over
// everything whose animation controller covers the screen in 0.4 s on "FadeIn" and uncovers it
// in 0.4 s on "FadeOut". It starts covered, so the first scene fades in.

namespace qt {

struct FadePanelLayer {
    /// Seconds of each fade; within the fader's 0.5 s before it loads.
    static constexpr float FadeSeconds = 0.4f;

    /// Adds "FadePanelLayer" to the prefab registry.
    static void Register();
};

} // namespace qt
