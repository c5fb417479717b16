#pragma once
// The behaviour that starts the bridge from the game's scenes (the game's subclass is
// AppDelegate). The first one created initialises the kit; the first one outside "LogoScene"
// enters the stage on its first frame and makes the companion object "KVApplicationAvatar",
// which carries the Avatar, a copy of the application object and the dispatcher, and lives
// until the process ends. Later ones repeat none of this.

#include "engine/Behaviour.h"
#include "engine/Object.h"

namespace qt {

class GameObject;

class KVApplication : public Behaviour {
public:
    /// The two one-time start-up steps have run.
    static bool _OnApplicationEntered, _OnApplicationStageEntered;
    /// The companion object "KVApplicationAvatar".
    static Ref<GameObject> avatarObj;

    /// `avatarCopy`: the companion's copy, which takes no part in the start-up.
    explicit KVApplication(bool avatarCopy = false) : avatar_(avatarCopy) {}

    /// Once, when the first application object is created.
    virtual void OnApplicationEnter() = 0;
    /// Once, on the first frame of the first application object outside "LogoScene".
    virtual void OnApplicationStageEnter() = 0;
    virtual void onPause() {}
    virtual void onResume() {}
    virtual void onExit() {}

    bool IsAvatar() const { return avatar_; }
    /// fps <= 0: frames follow the display; above 0: that many frames a second.
    static void setFPS(int fps);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

protected:
    /// A copy of this application object on `object`, marked as the avatar copy.
    virtual KVApplication* CopyOnto(GameObject& object) const = 0;

private:
    /// "<object>.<step> @<scene>".
    void LogStep(const char* step) const;
    void MakeCompanion();

    bool avatar_;
};

} // namespace qt
