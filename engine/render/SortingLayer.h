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
    /// Replaces the list (must contain "Default").
    static void SetLayers(std::vector<std::string> backToFront);
    /// The draw rank of a layer; an unknown name ranks as "Default" and is logged once.
    static int GetLayerValueFromName(const std::string& name);
};

} // namespace qt
