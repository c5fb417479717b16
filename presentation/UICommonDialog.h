#pragma once
// The common message dialog as a UI scene: a text and "Cancel", which hides it.

#include "presentation/UIScene.h"

namespace qt {

class Text;

class UICommonDialog : public UIScene {
public:
    /// The last one created.
    static UICommonDialog* Instance();

    Ref<Text> award_text;

    void Awake() override;
    void Start() override;
};

} // namespace qt
