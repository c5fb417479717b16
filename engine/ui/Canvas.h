#pragma once
// A screen-space canvas. Its rectangle is the reference resolution scaled to the screen; its
// children are laid out in canvas units and drawn in hierarchy order. Overlay canvases are drawn
// over the world by ascending sortingOrder (ties in the order they were enabled); a canvas given
// a camera is drawn among the world's sprites instead, by its sorting layer and order, so sprites
// can show above it (a darkening backdrop behind highlighted pickups).

#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasRecording.h"

#include <string>

namespace qt {

class CameraCanvasRenderer;
class RectTransform;

/// Where a root canvas is drawn.
enum class RenderMode {
    ScreenSpaceOverlay, ///< over the whole frame, after the world
    ScreenSpaceCamera,  ///< with worldCamera set: in the world pass, by sortingLayerName and sortingOrder
};

/// The root of a UI tree. Needs a RectTransform on its object (Create and Awake add one).
class Canvas : public Behaviour {
public:
    /// The classic portrait reference resolution the game's screens are laid out at.
    static constexpr Vector2 kReferenceResolution{750, 1334};

    /// Makes a root object with a RectTransform and a Canvas.
    static Canvas* Create(const std::string& name, int sortingOrder = 0);

    /// Overlay, or among the world's renderers.
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    /// Higher is drawn later (in front) and hit first by the pointer.
    int sortingOrder = 0;

private:
    /// The renderer that draws it in the world pass, once it has needed one: kept, as looking it up
    /// among the components every frame cost each screen canvas a walk over them. Beside
    /// renderMode: all an overlay canvas's LateUpdate reads is these two.
    Ref<CameraCanvasRenderer> worldPass_;

public:
    /// The camera of a ScreenSpaceCamera canvas; without one it draws as an overlay.
    Ref<Camera> worldCamera;
    /// The sorting layer of a canvas drawn among the world's renderers.
    std::string sortingLayerName = "Default";
    /// The size the layout is made for, in canvas units.
    Vector2 referenceResolution = kReferenceResolution;
    /// 0 scales with the screen's width, 1 with its height, between blends the two.
    float matchWidthOrHeight = 0;

    /// Screen pixels per canvas unit for a screen of the given size.
    float ScaleFactorFor(Vector2 screenSize) const;
    /// Screen pixels per canvas unit on the current screen.
    float scaleFactor() const;
    /// Canvas units per world unit. The canvas spans its camera's view (worldCamera, else the main
    /// camera), so one world unit is the screen height over the view's height, in canvas units:
    /// about 115 on the 750 x 1334 reference screen. Without any camera a world unit is a screen pixel.
    float canvasUnitsPerWorldUnit() const;
    /// A distance in world units as canvas units: "slide the text 7 units out of view" is a local
    /// move by WorldToCanvasUnits(7).
    float WorldToCanvasUnits(float worldUnits) const { return worldUnits * canvasUnitsPerWorldUnit(); }
    Vector2 WorldToCanvasUnits(Vector2 worldUnits) const { return worldUnits * canvasUnitsPerWorldUnit(); }
    /// True when no ancestor carries a Canvas (nested canvases draw as part of their root).
    bool isRootCanvas() const;
    /// True for a root ScreenSpaceCamera canvas with a camera: drawn in the world pass.
    bool isDrawnInWorld() const;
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
    /// Keeps its world-pass renderer in step with renderMode, worldCamera and the sorting fields.
    void LateUpdate() override;

private:
    friend class CanvasRenderer;
    void SyncWorldPass();

    /// What the canvas pass drew of it last (root canvases only).
    CanvasRecording recording_;
};

} // namespace qt
