#pragma once
// Base of behaviours that draw a sprite through a mesh they build themselves (the iris). Whenever
// a value changes it puts the sprite and tint on the object's MeshRenderer, sets the sorting layer
// (by index into the project's sorting layers) and the order, and asks the subclass for the mesh.

#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/render/Mesh.h"
#include "engine/render/Sprite.h"

#include <memory>

namespace qt {

class MeshRenderer;

class MeshBehaviour : public Behaviour {
public:
    const std::shared_ptr<Sprite>& sprite() const { return _sprite; }
    void SetSprite(std::shared_ptr<Sprite> sprite);
    Color color() const { return _color; }
    void SetColor(Color color);
    /// Index into SortingLayer::layers(); out of range draws as "Default" (logged).
    int sortingLayerIndex() const { return _sortingLayerIndex; }
    void SetSortingLayerIndex(int index);
    int orderInLayer() const { return _orderInLayer; }
    void SetOrderInLayer(int order);

    /// Takes (or adds) the renderer and builds the first mesh.
    void Awake() override;

protected:
    /// Fills the mesh from the current values; called after every change.
    virtual void BuildMesh(Mesh& mesh) = 0;
    /// Re-applies everything to the renderer and rebuilds the mesh; for the subclass's setters.
    void Refresh();

private:
    std::shared_ptr<Sprite> _sprite;
    Color _color = Color::white();
    int _sortingLayerIndex = 0;
    int _orderInLayer = 0;
    MeshRenderer* renderer_ = nullptr;
};

} // namespace qt
