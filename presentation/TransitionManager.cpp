/*
 * Runs each transition as one coroutine over a single overlay and material. The public entry
 * points record the target in _level or _levelName, and Begin clears the finished flag and starts
 * Transition, which dresses the material, shows the overlay and waits for the delegate's Play.
 * Transition never loads a scene itself: LoadLevelAsync, WaitForLevelToLoad and
 * TickMaterialProgress are steps for a delegate to use.
 */
#include "presentation/TransitionManager.h"

#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/render/Material.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/ScreenOverlay.h"
#include "engine/render/Shader.h"
#include "presentation/FadeTransition.h"

namespace qt {

namespace {
constexpr const char* ProgressKey = "_Progress";
}

void TransitionManager::AwakeSingleton() {
    _overlay = GetComponent<ScreenOverlay>();
    if (!_overlay) _overlay = gameObject()->AddComponent<ScreenOverlay>();
    _material = std::make_shared<qt::Material>();
    // Manager and overlay share this one material, so the progress written by TickMaterialProgress
    // shows on the overlay directly.
    _overlay->material = _material;
    gameObject()->layer = TransitionLayer;
    _overlay->SetEnabled(false);
}

void TransitionManager::FadeTransitionScene(int level, std::function<void()> callback) {
    TransitionScene(level, std::make_shared<FadeTransition>(), std::move(callback));
}

void TransitionManager::FadeTransitionScene(const std::string& levelName, std::function<void()> callback) {
    TransitionScene(levelName, std::make_shared<FadeTransition>(), std::move(callback));
}

void TransitionManager::TransitionScene(int level, std::shared_ptr<TransitionDelegate> transition,
                                        std::function<void()> callback) {
    // The two target fields exclude each other: a level of 0 or more wins, and -1 means the name
    // counts. Each overload resets the other field so that no earlier target lingers.
    _level = level;
    _levelName.clear();
    Begin(std::move(transition), std::move(callback));
}

void TransitionManager::TransitionScene(const std::string& levelName, std::shared_ptr<TransitionDelegate> transition,
                                        std::function<void()> callback) {
    _levelName = levelName;
    _level = -1;
    Begin(std::move(transition), std::move(callback));
}

void TransitionManager::TransitionScene(std::shared_ptr<TransitionDelegate> transition, std::function<void()> callback) {
    Begin(std::move(transition), std::move(callback));
}

void TransitionManager::Begin(std::shared_ptr<TransitionDelegate> transition, std::function<void()> callback) {
    // Cleared before the coroutine starts, so TransitionFinished is already false when the caller
    // gets control back.
    _isTransitionFinished = false;
    StartCoroutine(Transition(std::move(transition), std::move(callback)));
}

Coroutine TransitionManager::Transition(std::shared_ptr<TransitionDelegate> transition, std::function<void()> callback) {
    // 1. The frame is fully drawn.
    co_await WaitForEndOfFrame();
    // 2-4. Its picture, on the full-screen overlay, with the transition's shader.
    std::shared_ptr<Texture> texture = transition->GetTexture();
    // The capture is taken while this transition's overlay is still off and after the end-of-frame
    // wait, so it shows the finished frame without the overlay on top.
    _material->mainTexture = texture ? texture : ScreenCapture::CaptureScreenshotAsTexture();
    std::shared_ptr<const Shader> shader = transition->GetShader();
    _material->shader = shader ? shader : GetShader("Transitions/Texture With Alpha");
    // 5.
    _material->color = Color::white();
    _overlay->SetEnabled(true);
    // 6.
    co_await transition->Play();
    // 7.
    _overlay->SetEnabled(false);
    // Lets go of the picture, which the material would otherwise hold until the next transition.
    _material->mainTexture = nullptr;
    // Set before the callback, which may start another transition: set afterwards, it would mark
    // that new one as finished.
    _isTransitionFinished = true;
    if (callback) callback();
}

void TransitionManager::LoadLevelAsync() {
    if (_level >= 0)
        SceneManager::LoadSceneAsync(_level);
    else
        SceneManager::LoadSceneAsync(_levelName);
}

bool TransitionManager::IsLevelLoaded() const {
    const Scene active = SceneManager::GetActiveScene();
    return _level >= 0 ? active.buildIndex == _level : active.name == _levelName;
}

Coroutine TransitionManager::WaitForLevelToLoad() {
    while (!IsLevelLoaded()) co_await NextFrame();
}

Coroutine TransitionManager::TickMaterialProgress(float duration, bool reverseDirection) {
    const float start = reverseDirection ? 1.0f : 0.0f;
    const float delta = reverseDirection ? -1.0f : 1.0f;
    float elapsed = 0;
    while (true) {
        elapsed += Time::deltaTime();
        // Testing before dividing writes the exact end value and also covers a duration of 0,
        // which finishes on the first step without a division.
        if (elapsed >= duration) {
            _material->SetFloat(ProgressKey, start + delta);
            co_return;
        }
        // Reversed, with a duration of 0.5 and 0.1 elapsed, this gives 1 - 0.1 / 0.5 = 0.8.
        _material->SetFloat(ProgressKey, start + delta * elapsed / duration);
        co_await NextFrame();
    }
}

std::shared_ptr<const Shader> TransitionManager::GetShader(const std::string& name) const {
    // Empty entries are skipped, and the order of the list decides between shaders of the same
    // name.
    for (const auto& shader : shaders)
        if (shader && shader->name() == name) return shader;
    return Shader::Find(name);
}

} // namespace qt
