/*
 * Scales a canvas to the screen and keeps it registered for drawing. Enabling it adds it to the
 * world's CanvasList, fits its rectangle and installs the overlay pass; from then on LateUpdate
 * keeps a CameraCanvasRenderer on the same object in step with the public fields. Fitting and
 * drawing in the world apply to root canvases only.
 */
#include "engine/ui/Canvas.h"

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/World.h"
#include "engine/render/FrameRenderer.h"
#include "engine/ui/CameraCanvasRenderer.h"
#include "engine/ui/CanvasList.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

#include <cmath>

namespace qt {

Canvas* Canvas::Create(const std::string& name, int sortingOrder) {
    GameObject* go = GameObject::Create(name);
    // Added before the Canvas, so that Awake finds it and adds no second one.
    go->AddComponent<RectTransform>();
    auto* canvas = go->AddComponent<Canvas>();
    canvas->sortingOrder = sortingOrder;
    return canvas;
}

float Canvas::ScaleFactorFor(Vector2 screenSize) const {
    // A size without area has no usable ratio or logarithm, so the scale falls back to 1.
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screenSize.x <= 0 || screenSize.y <= 0) return 1;
    // Blending in log space keeps the width and height ratios symmetric, as the classic scaler does.
    const float logWidth = std::log2(screenSize.x / referenceResolution.x);
    const float logHeight = std::log2(screenSize.y / referenceResolution.y);
    // A 1500 x 1334 screen on the 750 x 1334 reference has logs 1 and 0; a match of 0.5 gives
    // 2^0.5, about 1.41.
    return std::exp2(Mathf::Lerp(logWidth, logHeight, matchWidthOrHeight));
}

float Canvas::scaleFactor() const {
    return ScaleFactorFor({static_cast<float>(Screen::width()), static_cast<float>(Screen::height())});
}

float Canvas::canvasUnitsPerWorldUnit() const {
    const Camera* camera = worldCamera ? worldCamera.get() : Camera::main();
    const float pixelsPerUnit =
        camera && camera->orthographicSize > 0 ? Screen::height() / (2 * camera->orthographicSize) : 1.0f;
    // With orthographicSize 5 on a 1500 x 2668 screen, 266.8 pixels per world unit over a scale of
    // 2 gives 133.4 canvas units.
    return pixelsPerUnit / scaleFactor();
}

bool Canvas::isRootCanvas() const {
    Transform* parent = transform()->parent();
    // The search starts at the parent, since from this object it would find this very Canvas.
    return !parent || !parent->gameObject()->GetComponentInParent<Canvas>();
}

bool Canvas::isDrawnInWorld() const {
    return renderMode == RenderMode::ScreenSpaceCamera && worldCamera && isRootCanvas();
}

RectTransform* Canvas::rectTransform() const { return GetComponent<RectTransform>(); }

void Canvas::FitScreen(Vector2 screenSize) {
    RectTransform* rt = rectTransform();
    if (!rt || !isRootCanvas()) return;
    const float scale = ScaleFactorFor(screenSize);
    const Vector2 size = screenSize / scale;
    Transform* t = transform();
    // Only real changes are written, so transform versions stay quiet frame to frame.
    if (rt->sizeDelta() != size) rt->SetSizeDelta(size);
    if (rt->pivot() != Vector2{0.5f, 0.5f}) rt->SetPivot({0.5f, 0.5f});
    // With the pivot centred, half the screen size puts the rectangle's corners on the screen's
    // corners.
    if (t->localPosition() != screenSize / 2) t->SetLocalPosition(screenSize / 2);
    if (t->localScale() != Vector2{scale, scale}) t->SetLocalScale(scale);
    if (t->localAngle() != 0) t->SetLocalAngle(0);
}

void Canvas::Awake() {
    if (!rectTransform()) gameObject()->AddComponent<RectTransform>();
}

void Canvas::OnEnable() {
    World* world = World::current();
    if (!world) return;
    world->System<CanvasList>().Add(*this);
    world->System<EventSystem>();
    FitScreen({static_cast<float>(Screen::width()), static_cast<float>(Screen::height())});
    FrameRenderer::SetOverlayPass(&CanvasRenderer::Draw);
    SyncWorldPass();
}

void Canvas::OnDisable() {
    if (World* world = World::current())
        if (CanvasList* list = world->FindSystem<CanvasList>()) list->Remove(*this);
    if (CameraCanvasRenderer* pass = worldPass_.get()) pass->SetEnabled(false);
}

void Canvas::LateUpdate() { SyncWorldPass(); }

void Canvas::SyncWorldPass() {
    CameraCanvasRenderer* pass = worldPass_.get();
    if (!isDrawnInWorld()) {
        if (pass) pass->SetEnabled(false);
        return;
    }
    // Made on first need, then switched on and off, so changing renderMode back and forth adds no
    // duplicates.
    if (!pass) worldPass_ = pass = gameObject()->AddComponent<CameraCanvasRenderer>();
    pass->SetSortingLayerName(sortingLayerName);
    pass->SetSortingOrder(sortingOrder);
    pass->SetEnabled(true);
}

} // namespace qt
