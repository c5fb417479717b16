#include "presentation/FadeTransition.h"

#include "engine/render/Image.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "presentation/TransitionManager.h"

namespace qt {

std::shared_ptr<const Shader> FadeTransition::GetShader() {
    return TransitionManager::Instance()->GetShader("Transitions/Fade");
}

Coroutine FadeTransition::Play() {
    TransitionManager* manager = TransitionManager::Instance();
    std::shared_ptr<Material> material = manager->Material();
    // 1-2.
    material->color = color;
    manager->LoadLevelAsync();
    // 3. The old scene is covered.
    co_await manager->TickMaterialProgress(duration, false);
    // 4. From here the new scene shows through where the colour gives way.
    static const auto transparent = std::make_shared<Texture>("TransparentPixel", Image(1, 1));
    material->mainTexture = transparent;
    // 5.
    if (!manager->IsLevelLoaded()) co_await manager->WaitForLevelToLoad();
    // 6.
    co_await manager->TickMaterialProgress(duration, true);
}

} // namespace qt
