/*
 * Passes scene calls on to the world that is current at the moment of the call and keeps no state
 * of its own. Loading and adding listeners go through Current, which logs when there is no world;
 * queries and removals skip it and quietly give an empty result or do nothing. Listener ids come
 * from the world that took the listener, so removal has to happen while that same world is
 * current.
 */
#include "engine/SceneManager.h"

#include "engine/Debug.h"

namespace qt {

namespace {
World* Current(const char* what) {
    World* world = World::current();
    // The text names the failed call, for example "LoadScene without a world"; null is still
    // returned, so callers must test for it.
    if (!world) Debug::LogError(std::string(what) + " without a world");
    return world;
}
} // namespace

bool SceneManager::LoadScene(const std::string& name) {
    World* world = Current("LoadScene");
    return world && world->LoadScene(name);
}
bool SceneManager::LoadScene(int buildIndex) {
    World* world = Current("LoadScene");
    return world && world->LoadScene(buildIndex);
}
std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    World* world = Current("LoadSceneAsync");
    return world ? world->LoadSceneAsync(name) : nullptr;
}
std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
    World* world = Current("LoadSceneAsync");
    return world ? world->LoadSceneAsync(buildIndex) : nullptr;
}
Scene SceneManager::GetActiveScene() {
    World* world = World::current();
    return world ? world->activeScene() : Scene{};
}
int SceneManager::sceneCountInBuildSettings() {
    World* world = World::current();
    return world ? world->sceneCount() : 0;
}
int SceneManager::AddSceneLoaded(std::function<void(const Scene&)> listener) {
    World* world = Current("AddSceneLoaded");
    return world ? world->AddSceneLoadedListener(std::move(listener)) : 0;
}
void SceneManager::RemoveSceneLoaded(int id) {
    if (World* world = World::current()) world->RemoveSceneLoadedListener(id);
}
int SceneManager::AddSceneUnloaded(std::function<void(const Scene&)> listener) {
    World* world = Current("AddSceneUnloaded");
    return world ? world->AddSceneUnloadedListener(std::move(listener)) : 0;
}
void SceneManager::RemoveSceneUnloaded(int id) {
    if (World* world = World::current()) world->RemoveSceneUnloadedListener(id);
}

void DontDestroyOnLoad(GameObject* object) {
    if (World* world = World::current()) world->DontDestroyOnLoad(object);
}

} // namespace qt
