#include "engine/ui/CanvasGroup.h"

#include "engine/GameObject.h"

#include <typeinfo>

namespace qt {

bool CanvasGroup::AllowsInteraction(const GameObject& object) {
    for (const Transform* t = object.transform(); t; t = t->parent()) {
        for (const auto& component : t->gameObject()->components()) {
            // Every button asks every frame: an exact type check is far cheaper than a dynamic_cast.
            const Component& c = *component;
            if (typeid(c) != typeid(CanvasGroup)) continue;
            const auto& group = static_cast<const CanvasGroup&>(c);
            if (!group.enabled() || group.IsDestroyRequested()) continue;
            if (!group.interactable) return false;
            if (group.ignoreParentGroups) return true;
        }
    }
    return true;
}

} // namespace qt
