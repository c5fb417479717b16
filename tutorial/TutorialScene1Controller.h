#pragma once
// "Tutorial1": the intro texts rise one by one over a dark backdrop, then the snake learns to eat
// and turn; with every food eaten the end point opens.

#include "tutorial/TutorialSceneController.h"

namespace qt {

class Transform;

class TutorialScene1Controller : public TutorialSceneController {
public:
    static constexpr const char* Scene = "Tutorial1";
    /// The intro panel, its backdrop and its three texts.
    Ref<GameObject> tutorial;
    Fadeable* bg = nullptr;
    Fadeable* text1 = nullptr;
    Fadeable* text2 = nullptr;
    Fadeable* text3 = nullptr;

    /// The intro sequence; the snake waits until it has ended.
    void ShowTextAnim();

    void Start() override;
};

} // namespace qt
