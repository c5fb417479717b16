#pragma once
// The look of the map's and the level's account popups inside the popup layer: the skin popup
// with its list entry template "ButtonSkin", the two settings popups and the statistics popup.

namespace qt {

class Transform;

struct MetaPopupLayer {
    /// Adds the list entry template to the prefab registry.
    static void Register();
    /// Builds the popups under the layer, in the order they are drawn.
    static void Build(Transform* layer);
};

} // namespace qt
