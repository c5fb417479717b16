#pragma once
// Every change of scene goes through this persistent panel: it covers the screen ("FadeIn"),
// loads the next scene behind it 0.5 s later and uncovers the new scene ("FadeOut"). Because it
// survives scene loads, the same panel uncovers each new scene.
//
// Its look comes from the template "FadePanelLayer" (registered by the app) when the fader is
// created without a panel below it.

#include "core/Singleton.h"

#include <string>

namespace qt {

class Animator;
class UIImage;

class FadePanel : public Singleton<FadePanel> {
public:
    static constexpr const char* LayerTemplate = "FadePanelLayer";
    /// The main menu scene.
    static constexpr const char* MainMenuScene = "Play";
    /// Seconds between covering and loading; the panel is opaque by then.
    static constexpr float LoadDelay = 0.5f;

    /// The covering panel: the first child unless set.
    Ref<GameObject> _panel;
    Ref<UIImage> _image;
    /// Its animation controller, with the triggers "FadeIn" and "FadeOut".
    Ref<Animator> _anim;

    /// Covers the screen and loads the scene of that name 0.5 s later. A later request replaces
    /// one still waiting, so a double press loads once.
    void LoadLevel(const std::string& levelName);
    /// The same by build index; 0 or less loads by name instead.
    void LoadLevel(int level);

    /// `wanted` when the game has that scene, else `standIn` with a log line (a scene that comes
    /// with later work).
    static std::string SceneOr(const std::string& wanted, const std::string& standIn);

protected:
    /// Fills the fader from its template when it has no panel.
    void AwakeSingleton() override;
    /// Finds the panel, its image and animator, and uncovers the first scene.
    void Start() override;

private:
    void FindPanel();
    void Cover();
    /// The loading step: loads the scene now, then uncovers it.
    void LoadScene();

    std::string _sceneName;
    int _scene = -1;
};

} // namespace qt
