#pragma once
// Screen transitions with a shader effect: the frame at the end of the current frame is captured
// and drawn over the whole screen by a transition overlay, the transition (a TransitionDelegate)
// moves the overlay material's "_Progress" and loads the next scene asynchronously under it, and
// the new scene is revealed. The game's own scene changes go through FadePanel; this service is
// for transitions that need a shader.

#include "core/Singleton.h"
#include "engine/Coroutine.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace qt {

class Material;
class ScreenOverlay;
class Shader;
class TransitionDelegate;

class TransitionManager : public Singleton<TransitionManager> {
public:
    /// The layer of the transition object, over every other.
    static constexpr int TransitionLayer = 31;

    /// Shaders looked up by name before the built-in ones.
    std::vector<std::shared_ptr<const Shader>> shaders;

    /// A FadeTransition to the scene of that build index or name.
    void FadeTransitionScene(int level, std::function<void()> callback = {});
    void FadeTransitionScene(const std::string& levelName, std::function<void()> callback = {});
    /// Runs `transition` towards the scene of that build index or name.
    void TransitionScene(int level, std::shared_ptr<TransitionDelegate> transition, std::function<void()> callback = {});
    void TransitionScene(const std::string& levelName, std::shared_ptr<TransitionDelegate> transition,
                         std::function<void()> callback = {});
    /// Runs `transition` without changing the target.
    void TransitionScene(std::shared_ptr<TransitionDelegate> transition, std::function<void()> callback = {});

    /// Starts loading the target asynchronously (by index when one is set, else by name).
    void LoadLevelAsync();
    /// The active scene is the target.
    bool IsLevelLoaded() const;
    /// Waits, a frame at a time, until the target is the active scene.
    Coroutine WaitForLevelToLoad();
    /// Moves "_Progress" from 0 to 1 (or 1 to 0 when reversed) over `duration` seconds of frame
    /// time; the first value written is one frame in, the last exactly the end.
    Coroutine TickMaterialProgress(float duration, bool reverseDirection);
    /// The first of `shaders` with that name, else the built-in one.
    std::shared_ptr<const Shader> GetShader(const std::string& name) const;

    /// The overlay's material: its main texture, colour and "_Progress".
    const std::shared_ptr<qt::Material>& Material() const { return _material; }
    /// No transition is running.
    bool TransitionFinished() const { return _isTransitionFinished; }

protected:
    /// The transition overlay, switched off until a transition runs.
    void AwakeSingleton() override;

private:
    void Begin(std::shared_ptr<TransitionDelegate> transition, std::function<void()> callback);
    Coroutine Transition(std::shared_ptr<TransitionDelegate> transition, std::function<void()> callback);

    int _level = -1;
    std::string _levelName;
    ScreenOverlay* _overlay = nullptr;
    std::shared_ptr<qt::Material> _material;
    bool _isTransitionFinished = true;
};

} // namespace qt
