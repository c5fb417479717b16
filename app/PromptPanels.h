#pragma once
// The look of the tutorial panels, shared by the tutorial scenes and the prompt zones of the
// levels: a darkening backdrop "BG", the wrapped words "Text" and a next button "Btn", and the
// bobbing arrows that point things out.

#include "engine/Math.h"

#include <functional>
#include <string>

namespace qt {

class GameObject;
class Text;
class Transform;
class UIImage;

struct PromptPanel {
    GameObject* root = nullptr;
    UIImage* bg = nullptr;
    Text* text = nullptr;
    Transform* button = nullptr;
};

struct PromptPanels {
    /// The box the words wrap in.
    static constexpr Vector2 TextBox{620, 300};
    /// The sorting layer of the world arrows, drawn at order ArrowOrder.
    static constexpr const char* ArrowLayer = "Snake";
    static constexpr int ArrowOrder = 10;

    /// A full-screen panel on `canvas`, hidden: the backdrop (clear until faded in), the text at
    /// height `y`, and a next button labelled `label` when `next` is given.
    static PromptPanel Build(Transform* canvas, const std::string& name, const std::string& words, float y,
                             std::function<void()> next, const char* label = "下一步");
    /// An arrow in the world pointing down at `at`, bobbing; hidden.
    static GameObject* WorldArrow(Vector2 at);
    /// An arrow of the UI at `position` of `parent` (anchored at `anchor`), turned to point by
    /// `angle` degrees (0 points down), bobbing; hidden.
    static GameObject* UiArrow(const std::string& name, Transform* parent, Vector2 anchor, Vector2 position, float angle);
};

} // namespace qt
