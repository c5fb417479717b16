#pragma once
// A screen-space overlay drawn over the world. Its rectangle is the reference resolution scaled
// to the screen; its children are laid out in canvas units and drawn in hierarchy order. Several
// canvases are drawn by ascending sortingOrder (ties in the order they were enabled).

#include "engine/Behaviour.h"
#include "engine/Math.h"

#include <string>

namespace qt {

class RectTransform;

/// The root of a UI tree. Needs a RectTransform on its object (Create and Awake add one).
class Canvas : public Behaviour {
public:
    /// The classic portrait reference resolution the game's screens are laid out at.
    static constexpr Vector2 kReferenceResolution{750, 1334};

    /// Makes a root object with a RectTransform and a Canvas.
    static Canvas* Create(const std::string& name, int sortingOrder = 0);

    /// Higher is drawn later (in front) and hit first by the pointer.
    int sortingOrder = 0;
    /// The size the layout is made for, in canvas units.
    Vector2 referenceResolution = kReferenceResolution;
    /// 0 scales with the screen's width, 1 with its height, between blends the two.
    float matchWidthOrHeight = 0;

    /// Screen pixels per canvas unit for a screen of the given size.
    float ScaleFactorFor(Vector2 screenSize) const;
    /// Screen pixels per canvas unit on the current screen.
    float scaleFactor() const;
    /// True when no ancestor carries a Canvas (nested canvases draw as part of their root).
    bool isRootCanvas() const;
    /// The canvas rectangle (the whole screen, in canvas units).
    RectTransform* rectTransform() const;

    /// Fits the root rectangle and Transform to a screen of this size (pixels): the canvas
    /// spans the screen and scales its children by the scale factor.
    void FitScreen(Vector2 screenSize);

    /// Adds a RectTransform when the object has none.
    void Awake() override;
    /// Joins the world's canvases, makes sure it has an event system and installs the canvas
    /// pass in the frame renderer.
    void OnEnable() override;
    /// Leaves the world's canvases.
    void OnDisable() override;
};

} // namespace qt
