#pragma once
// Static view of the current world's scene list.

#include "engine/World.h"

namespace qt {

class SceneManager {
public:
    /// Switches at the end of this frame; an unknown scene logs an error and returns false.
    static bool LoadScene(const std::string& name);
    static bool LoadScene(int buildIndex);
    /// Switches at the end of a later frame (see AsyncOperation); an unknown scene gives null.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
    static Scene GetActiveScene();
    static int sceneCountInBuildSettings();
    /// Called after a scene's objects exist and are awoken, before their Start. Returns an id.
    static int AddSceneLoaded(std::function<void(const Scene&)> listener);
    static void RemoveSceneLoaded(int id);
    /// Called after a scene's objects are destroyed by a scene change. Returns an id.
    static int AddSceneUnloaded(std::function<void(const Scene&)> listener);
    static void RemoveSceneUnloaded(int id);
};

/// Keeps an object (with its children) alive across scene loads; a child is first moved to the top
/// of the hierarchy, so its parent and siblings still belong to their scene.
void DontDestroyOnLoad(GameObject* object);

} // namespace qt
