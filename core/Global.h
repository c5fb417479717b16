#pragma once
// Searching a hierarchy by name or the scene by tag, and the minutes-and-seconds format.

#include "engine/GameObject.h"

#include <string>
#include <vector>

namespace qt {

struct Global {
    /// The first object named `childName` below `parent`: a direct child wins over deeper ones,
    /// then each child's subtree in order, depth first. nullptr when there is none.
    static GameObject* FindChild(GameObject* parent, const std::string& childName);
    /// That object's component T, or nullptr.
    template <class T>
    static T* FindChild(GameObject* parent, const std::string& childName) {
        GameObject* child = FindChild(parent, childName);
        return child ? child->GetComponent<T>() : nullptr;
    }
    /// Every active object tagged `tag`, held by weak handles (a list kept across frames).
    static std::vector<Ref<GameObject>> FindRefsWithTag(const std::string& tag);
    /// "mm:ss" with at least two minute digits; "0:00" at or below zero, "59:59" from 3660 s.
    static std::string GetMinuteTime(float seconds);
};

/// The same helpers under the other name the game uses.
struct GlobalHelper {
    static GameObject* FindChild(GameObject* parent, const std::string& childName) { return Global::FindChild(parent, childName); }
    template <class T>
    static T* FindChild(GameObject* parent, const std::string& childName) { return Global::FindChild<T>(parent, childName); }
    static std::string GetMinuteTime(float seconds) { return Global::GetMinuteTime(seconds); }
};

} // namespace qt
