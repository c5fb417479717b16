#pragma once
// The registry of the UI scenes of the loaded scenes, by panel object name: what shows or hides a
// panel by name. Names that are not registered do nothing.

#include "engine/Behaviour.h"
#include "engine/Object.h"

#include <map>
#include <string>

namespace qt {

class UIScene;

class MyUIManager : public Behaviour {
public:
    /// The last manager created.
    static MyUIManager* Instance();

    std::map<std::string, Ref<UIScene>> mUIScene;

    /// Empties the registry, then hides and registers every UI scene active now (the first of a
    /// name wins).
    void InitializeUIs();
    /// Opens or closes the panel when its visibility differs from `visible`.
    void SetVisible(const std::string& name, bool visible);
    bool IsVisible(const std::string& name) const;
    UIScene* GetUI(const std::string& name) const;
    template <class T> T* GetUI(const std::string& name) const { return dynamic_cast<T*>(GetUI(name)); }
    /// Opens each of the rating, message and revival panels that is hidden (the names are as
    /// they stand: "hide" opens).
    void SetUIHide();
    /// Closes each of them that is visible.
    void SetUIShow();

    void Awake() override;

private:
    void OpenScene(const std::string& name);
    void CloseScene(const std::string& name);
};

} // namespace qt
