#pragma once
// Keeps the UI scene registry current: after every scene load the panels found then are hidden
// and registered again.

#include "engine/Behaviour.h"
#include "engine/Object.h"

namespace qt {

class MyUIManager;
struct Scene;

class UIInit : public Behaviour {
public:
    Ref<MyUIManager> uiManager;

    /// Finds the scene's manager (or makes "UIManager" with one) and listens to scene loads.
    void Awake() override;
    void OnDestroy() override;

private:
    void OnSceneLoaded(const Scene& scene);
    void OnSceneUnloaded(const Scene&) {}

    int loadedListener_ = 0;
    int unloadedListener_ = 0;
};

} // namespace qt
