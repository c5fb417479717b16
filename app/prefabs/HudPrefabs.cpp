#include "app/prefabs/HudPrefabs.h"

#include "app/prefabs/PrefabParts.h"
#include "core/Settings.h"
#include "engine/GameObject.h"
#include "engine/Prefabs.h"
#include "engine/render/Resources.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TweenExt.h"
#include "play/CameraCanvas.h"

#include <memory>
#include <string>

namespace qt {

namespace {
// Drawn above the level and its effects: the backdrop first, the highlights over it.
constexpr const char* kLayer = "UI";
constexpr int kBackdropOrder = 0;
constexpr int kGlowOrder = 10;
constexpr int kPictureOrder = 11;
constexpr float kGlowScale = 0.55f;
constexpr float kGlowTurnSeconds = 8;

/// The veil over the camera's view; its picture is one world unit square, which the camera canvas
/// stretches over the view.
void BuildBackdrop(GameObject& root) {
    root.tag = Settings::BGCanvasPool;
    root.AddComponent<CameraCanvas>();
    GameObject* image = PrefabParts::Child(root, "Image");
    PrefabParts::AddSprite(*image, Resources::LoadSprite("UI/Menu", "backdrop"), kLayer, kBackdropOrder)->SetAlpha(0);
}

/// A slowly turning glow with the pickup's own picture on it, so the pickup shines through the veil.
void BuildHighlight(GameObject& root, const char* tag, const char* picture) {
    root.tag = tag;
    GameObject* glow = PrefabParts::Child(root, "Glow");
    glow->transform()->SetLocalScale(kGlowScale);
    PrefabParts::AddSprite(*glow, Resources::LoadSprite("UI/Menu", "glow"), kLayer, kGlowOrder);
    TweenExt::DOLocalRotate(glow->transform(), -360, kGlowTurnSeconds, RotateMode::FastBeyond360)
        ->SetEase(Ease::Linear)
        ->SetLoops(-1);
    GameObject* look = PrefabParts::Child(root, "Picture");
    PrefabParts::AddSprite(*look, Resources::LoadSprite("Level/Props", picture), kLayer, kPictureOrder);
    TweenExt::DOScale(look->transform(), 1.15f, 0.45f)->SetEase(Ease::InOutSine)->SetLoops(-1, LoopType::Yoyo);
}
} // namespace

void RegisterHudPrefabs() {
    Prefabs::Register(Settings::BGCanvasPool, BuildBackdrop);
    const std::pair<const char*, const char*> highlights[] = {
        {Settings::StarHighlightPool, "star"},
        {Settings::StarFragmentHighlightPool, "star_fragment"},
        {Settings::ReverseHighlightPool, "food_reverse"},
        {Settings::ShieldHighlightPool, "helmet"},
    };
    for (const auto& [name, picture] : highlights)
        Prefabs::Register(name, [tag = name, picture = picture](GameObject& root) { BuildHighlight(root, tag, picture); });
}

} // namespace qt
