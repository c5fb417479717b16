#pragma once
// The ordered sorting layers renderers are drawn by: a lower layer is drawn first (further back).

#include <string>
#include <vector>

namespace qt {

/// The project's sorting layers, back to front.
class SortingLayer {
public:
    /// The layers, back to front: Background, Default, Level, Snake, Effect, UI unless replaced.
    static const std::vector<std::string>& layers();
    /// Replaces the list ("Default" becomes the backmost layer when missing).
    static void SetLayers(std::vector<std::string> backToFront);
    /// Changes whenever the list is replaced, so cached layer values know to refresh.
    static int version();
    /// The draw rank of a layer; an unknown name ranks as "Default" and is logged once.
    static int GetLayerValueFromName(const std::string& name);
};

} // namespace qt
