#include "app/LevelHud.h"

#include "core/Settings.h"
#include "engine/GameObject.h"
#include "engine/render/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"

#include <string>

namespace qt {

namespace {
constexpr float BarHeight = 120;
constexpr float StarSlotSize = 84;
constexpr float FragmentSlotSize = 40;

UIImage* AddImage(const std::string& name, Transform* parent, Vector2 anchor, Vector2 position, Vector2 size,
                  std::shared_ptr<Sprite> sprite) {
    RectTransform* rect = RectTransform::Create(name, parent);
    rect->SetAnchors(anchor, anchor);
    rect->SetAnchoredPosition(position);
    rect->SetSizeDelta(size);
    auto* image = rect->gameObject()->AddComponent<UIImage>();
    image->sprite = std::move(sprite);
    image->preserveAspect = true;
    return image;
}
} // namespace

void LevelHud::Build(const std::shared_ptr<Sprite>& emptyStar) {
    Canvas* canvas = Canvas::Create("HUD", 10);
    Transform* root = canvas->transform();

    UIImage* bar = AddImage("TopBar", root, {0.5f, 1}, {0, -BarHeight / 2 - 8}, {400, BarHeight},
                            Resources::LoadSprite("UI/Hud", "bar"));
    bar->type = ImageType::Sliced;
    bar->preserveAspect = false;
    bar->raycastTarget = false;

    const char* starNames[] = {Settings::StarUI1, Settings::StarUI2, Settings::StarUI3};
    const char* fragmentNames[] = {Settings::StarFragmentUI1, Settings::StarFragmentUI2, Settings::StarFragmentUI3};
    for (int i = 0; i < 3; ++i) {
        float x = (i - 1) * 110.0f;
        UIImage* star = AddImage(starNames[i], bar->transform(), {0.5f, 0.5f}, {x, 6}, {StarSlotSize, StarSlotSize}, emptyStar);
        star->gameObject()->tag = Settings::StarUITag;
        star->raycastTarget = false;
        // Fragments sit in a little row under the slot they will merge into.
        UIImage* fragment = AddImage(fragmentNames[i], bar->transform(), {0.5f, 0.5f}, {(i - 1) * 34.0f, -44},
                                     {FragmentSlotSize, FragmentSlotSize},
                                     Resources::LoadSprite("Level/Props", "star_fragment"));
        fragment->gameObject()->tag = Settings::StarFragmentUITag;
        fragment->raycastTarget = false;
        fragment->SetEnabled(false);
    }
}

} // namespace qt
