#pragma once
// The parts every popup of the game is made of: the dimming background "BG", the dialog body
// "Popup" on a framed panel, the ribbon "Title", buttons that sink when pressed, and the row of
// three stars that light up one after another on the trigger "ShowStar".

#include "engine/Math.h"
#include "engine/Object.h"

#include <functional>
#include <memory>
#include <string>

namespace qt {

class Button;
class GameObject;
class Sprite;
class Text;
class Transform;
class UIImage;

struct PopupWidgets {
    /// The handler of a button, reached through a weak handle so a destroyed popup is not called.
    template <class P, class F>
    static std::function<void()> Call(P* popup, F method) {
        return [popup = Ref<P>(popup), method] {
            if (popup) (popup.get()->*method)();
        };
    }

    /// A popup's root object made by `build`, and its three animated parts.
    struct Frame {
        Transform* root = nullptr;
        Transform* body = nullptr;
        Text* title = nullptr;
    };

    /// A full-screen popup root under `layer` with BG, a panel of `size` as "Popup" and the
    /// ribbon "Title" on its top edge showing `title`. The root starts inactive.
    static Frame Build(Transform* layer, const std::string& name, Vector2 size, const std::string& title);
    /// The same parts on an existing object (a popup template's root), which fills its parent and
    /// keeps its active state.
    static Frame Dress(GameObject& root, Vector2 size, const std::string& title);

    static std::shared_ptr<Sprite> Art(const char* sheet, const char* name);
    /// An image anchored at one point of `parent`.
    static UIImage* Image(const std::string& name, Transform* parent, Vector2 anchor, Vector2 position, Vector2 size,
                          std::shared_ptr<Sprite> sprite);
    /// A wide labelled button (green or orange) with an optional icon before the label.
    static Button* LabelButton(const std::string& name, Transform* parent, Vector2 position, Vector2 size,
                               const char* face, const char* iconSheet, const char* icon, const std::string& label,
                               std::function<void()> action);
    /// A round button with an icon.
    static Button* RoundButton(const std::string& name, Transform* parent, Vector2 anchor, Vector2 position,
                               float size, const char* face, const char* iconSheet, const char* icon,
                               std::function<void()> action);
    /// The red close button on a panel's top right corner.
    static Button* CloseButton(Transform* panel, std::function<void()> action);
    /// A wrapped message text filling a box of the panel, brown on the cream panel.
    static Text* Message(const std::string& name, Transform* parent, Vector2 position, Vector2 size,
                         const std::string& text, int fontSize);
    /// A row on a sunken field: an icon, a caption and the number text `name` (showing "0").
    static Text* NumberRow(const std::string& name, Transform* parent, Vector2 position, float width,
                           const char* iconSheet, const char* icon, const std::string& caption);
    /// The holder of "StarUI1" to "StarUI3": empty slots whose stars pop in on "ShowStar".
    static GameObject* StarRow(Transform* parent, Vector2 position, float starSize);
};

} // namespace qt
