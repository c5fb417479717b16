/*
 * Turns names into objects by running the factory registered under each. Both Instantiate
 * overloads end in Build, which creates the root, lets the factory fill it and then applies the
 * caller's placement, all within one construction scope. The registry is a single map that does
 * not belong to a world, so a name must be registered before it is first instantiated.
 */
#include "engine/Prefabs.h"

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/World.h"

#include <map>

namespace qt {

namespace {
std::map<std::string, PrefabFactory>& Registry() {
    // Made on the first call, so a static initialiser in another file can already register.
    static std::map<std::string, PrefabFactory> registry;
    return registry;
}
} // namespace

void Prefabs::Register(const std::string& name, PrefabFactory factory) { Registry()[name] = std::move(factory); }
bool Prefabs::Has(const std::string& name) { return Registry().count(name) > 0; }
void Prefabs::Clear() { Registry().clear(); }

std::vector<std::string> Prefabs::Names() {
    std::vector<std::string> names;
    for (const auto& [name, factory] : Registry()) names.push_back(name);
    return names;
}

namespace {
/// Builds inside a construction scope; `place` positions the root before anything is awoken.
GameObject* Build(const std::string& name, Transform* parent, const std::function<void(GameObject&)>& place) {
    auto it = Registry().find(name);
    World* world = World::current();
    if (it == Registry().end() || !world) {
        Debug::LogError("Unknown prefab '" + name + "'");
        return nullptr;
    }
    world->BeginConstruction();
    GameObject* root = GameObject::Create(name, parent);
    it->second(*root);
    // Runs after the factory, so the caller's placement wins over one set there; the root already
    // has its parent, so world values are converted to the right local space.
    if (place) place(*root);
    world->EndConstruction();
    return root;
}
} // namespace

GameObject* Prefabs::Instantiate(const std::string& name, Transform* parent) { return Build(name, parent, nullptr); }

GameObject* Prefabs::Instantiate(const std::string& name, Vector2 position, float angle, Transform* parent) {
    return Build(name, parent, [&](GameObject& root) {
        root.transform()->SetPosition(position);
        root.transform()->SetAngle(angle);
    });
}

} // namespace qt
