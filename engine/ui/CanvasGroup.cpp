#include "engine/ui/CanvasGroup.h"

#include "engine/GameObject.h"

namespace qt {

bool CanvasGroup::AllowsInteraction(const GameObject& object) {
    for (const Transform* t = object.transform(); t; t = t->parent()) {
        for (CanvasGroup* group : t->gameObject()->GetComponents<CanvasGroup>()) {
            if (!group->enabled()) continue;
            if (!group->interactable) return false;
            if (group->ignoreParentGroups) return true;
        }
    }
    return true;
}

} // namespace qt
