/*
 * Decides whether UI input is allowed by walking from an object up through its ancestors' groups.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/GameObject.h"

namespace qt {

bool CanvasGroup::AllowsInteraction(const GameObject& object) {
    for (const Transform* t = object.transform(); t; t = t->parent()) {
        for (const auto& component : t->gameObject()->components()) {
            const CanvasGroup* group = ComponentType::Cast<CanvasGroup>(component.get());
            if (!group || !group->enabled() || group->IsDestroyRequested()) continue;
            // Tested before ignoreParentGroups, so a group that shuts out its parents can still
            // block its own subtree.
            if (!group->interactable) return false;
            if (group->ignoreParentGroups) return true;
        }
    }
    return true;
}

} // namespace qt
