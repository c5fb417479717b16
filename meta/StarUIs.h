#pragma once
// A row of three star pictures "StarUI1" to "StarUI3" below a holder, each lit by the trigger
// "ShowStar" on its animation controller.

namespace qt {

class GameObject;

struct StarUIs {
    /// Lights the first `count` stars (0 to 3) of the holder.
    static void Show(GameObject* holder, int count);
};

} // namespace qt
