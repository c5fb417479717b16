#pragma once
// The look of the popup layer: the template "PopupLayer" that the popup manager fills itself
// from (every popup of the game, the two tap prompts and the busy indicator), and the nine
// booster help cards the help popup shows.

namespace qt {

struct PopupLayer {
    /// Adds "PopupLayer" and the help card templates to the prefab registry.
    static void Register();
};

} // namespace qt
