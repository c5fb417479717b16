#pragma once
// Static view of the current world's scene list.

#include "engine/World.h"

namespace qt {

class SceneManager {
public:
    /// Switches at the end of this frame; an unknown scene logs an error and returns false.
    static bool LoadScene(const std::string& name);
    static bool LoadScene(int buildIndex);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    static Scene GetActiveScene();
    static int sceneCountInBuildSettings();
    /// Called after a scene's objects exist and are awoken, before their Start. Returns an id.
    static int AddSceneLoaded(std::function<void(const Scene&)> listener);
    static void RemoveSceneLoaded(int id);
};

/// Keeps an object (its root, with all children) alive across scene loads.
void DontDestroyOnLoad(GameObject* object);

} // namespace qt
