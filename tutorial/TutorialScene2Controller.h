#pragma once
// "Tutorial2", the reverse-food lesson: a panel brings the reverse food in, a zone points at it and
// explains it, the first death opens a tooltip; with every food eaten the end point opens.

#include "tutorial/TutorialSceneController.h"

namespace qt {

class Transform;

class TutorialScene2Controller : public TutorialSceneController {
public:
    static constexpr const char* Scene = "Tutorial2";
    /// The tooltip shown after the first death, with children "BG", "Text" and "Btn".
    Ref<GameObject> tutorial;
    Ref<Transform> tutorialText, nextBtn;
    /// The reverse-food panel ("BG", "Btn"), its highlight, the lesson's reverse food.
    Ref<GameObject> tutorial2, tutorialCompoent, reverseFood;
    Ref<Transform> tutorialText2, nextBtn2;
    Fadeable* tapTut = nullptr;
    /// The highlight shown by the reverse-food zone and its explanation panel.
    Ref<GameObject> tutorialComp, tutorial2_1;
    bool isShowTooltip = false;

    void OpenTooltip();
    void CloseTooltip();
    void ShowHighlightReverse();
    void ShowReverseTutorial();
    void Next();
    void ShowTutorial2();
    void Next2();

    void Start() override;
    void Update() override;

private:
    bool closing_ = false, closing2_ = false;
};

} // namespace qt
