/*
 * Searches scene objects by name or tag and turns seconds into clock text.
 */
#include "core/Global.h"

#include <cstdio>

namespace qt {

GameObject* Global::FindChild(GameObject* parent, const std::string& childName) {
    if (!parent) return nullptr;
    if (Transform* direct = parent->transform()->Find(childName)) return direct->gameObject();
    // Direct children were ruled out above, so each call here looks one level further down and the
    // first hit ends the search.
    for (Transform* child : parent->transform()->children())
        if (GameObject* found = FindChild(child->gameObject(), childName)) return found;
    return nullptr;
}

std::string Global::GetMinuteTime(float seconds) {
    if (seconds <= 0) return "0:00";
    // Fractions are dropped: 75.9 becomes 75 and gives "01:15".
    int t = static_cast<int>(seconds);
    if (t >= 3660) return "59:59";
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d", t / 60, t % 60);
    return text;
}

std::vector<Ref<GameObject>> Global::FindRefsWithTag(const std::string& tag) {
    std::vector<Ref<GameObject>> found;
    for (GameObject* go : GameObject::FindGameObjectsWithTag(tag)) found.emplace_back(go);
    return found;
}

} // namespace qt
