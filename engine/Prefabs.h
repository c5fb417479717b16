#pragma once
// The prefab registry: a template name ("SnakeSegment", "FoodEffect" …) maps to a factory that
// builds the object. Instantiate builds one inside a construction scope, so every component exists
// before any Awake runs.

#include "engine/Math.h"

#include <functional>
#include <string>
#include <vector>

namespace qt {

class GameObject;
class Transform;

/// Builds a fresh object for a template; the root is created by the registry and passed in.
using PrefabFactory = std::function<void(GameObject& root)>;

class Prefabs {
public:
    /// Registers (or replaces) a template.
    static void Register(const std::string& name, PrefabFactory factory);
    static bool Has(const std::string& name);
    static std::vector<std::string> Names();
    static void Clear();

    /// A new object named after the template, or nullptr (with an error line) for an unknown name.
    static GameObject* Instantiate(const std::string& name, Transform* parent = nullptr);
    static GameObject* Instantiate(const std::string& name, Vector2 position, float angle, Transform* parent = nullptr);
};

} // namespace qt
