/*
 * Keeps one process-wide list of layer names, in which a name's index is its draw rank, and a
 * counter that goes up with each replacement so that ranks worked out earlier can be told to be
 * out of date.
 */
#include "engine/render/SortingLayer.h"

#include "engine/Debug.h"

#include <algorithm>
#include <set>

namespace qt {

namespace {
std::vector<std::string>& Layers() {
    static std::vector<std::string> layers = {"Background", "Default", "Level", "Snake", "Effect", "UI"};
    return layers;
}
int layersVersion = 0;
} // namespace

const std::vector<std::string>& SortingLayer::layers() { return Layers(); }

void SortingLayer::SetLayers(std::vector<std::string> backToFront) {
    // Unknown names take the rank of "Default", so the list must hold it: {"A", "B"} becomes
    // {"Default", "A", "B"}, which moves A from 0 to 1.
    if (std::find(backToFront.begin(), backToFront.end(), "Default") == backToFront.end())
        backToFront.insert(backToFront.begin(), "Default");
    Layers() = std::move(backToFront);
    ++layersVersion;
}

int SortingLayer::version() { return layersVersion; }

int SortingLayer::GetLayerValueFromName(const std::string& name) {
    const auto& layers = Layers();
    if (auto it = std::find(layers.begin(), layers.end(), name); it != layers.end())
        return static_cast<int>(it - layers.begin());
    static std::set<std::string> reported;
    if (reported.insert(name).second)
        Debug::LogWarning("Unknown sorting layer '" + name + "': drawn as Default");
    return static_cast<int>(std::find(layers.begin(), layers.end(), "Default") - layers.begin());
}

} // namespace qt
