/*
 * Runs each scene change as cover, wait, load, uncover. Both LoadLevel forms only store the target
 * and call Cover; the delayed LoadScene reads it when the wait ends, so the latest request decides
 * what is loaded.
 */
#include "presentation/FadePanel.h"

#include "core/Settings.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Prefabs.h"
#include "engine/SceneManager.h"
#include "engine/animation/Animator.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UIImage.h"

namespace qt {

namespace {
// Cover finds a waiting load by this id and kills it before it schedules its own.
constexpr const char* LoadId = "FadePanel.LoadScene";
}

void FadePanel::AwakeSingleton() {
    if (!_panel && transform()->childCount() == 0 && Prefabs::Has(LayerTemplate))
        Prefabs::Instantiate(LayerTemplate, transform());
    FindPanel();
}

void FadePanel::FindPanel() {
    // Fields that are already set are kept, so a panel assigned beforehand wins over the first
    // child.
    if (!_panel && transform()->childCount() > 0) _panel = Ref<GameObject>(transform()->GetChild(0)->gameObject());
    if (!_panel) return;
    if (!_image) _image = Ref<UIImage>(_panel->GetComponentInChildren<UIImage>(true));
    if (!_anim) _anim = Ref<Animator>(_panel->GetComponentInChildren<Animator>(true));
}

void FadePanel::Start() {
    FindPanel();
    if (_anim) _anim->SetTrigger(Settings::ScreenFadeOutTrigger);
}

void FadePanel::Cover() {
    if (_anim) _anim->SetTrigger(Settings::ScreenFadeInTrigger);
    Tweens::Kill(LoadId);
    Ref<FadePanel> self(this);
    Tweens::DelayedCall(this, LoadDelay, [self] {
        if (self) self->LoadScene();
    })->SetId(LoadId);
}

void FadePanel::LoadLevel(const std::string& levelName) {
    _sceneName = levelName;
    // The negative index makes LoadScene use the name; without it an earlier index would win.
    _scene = -1;
    Cover();
}

void FadePanel::LoadLevel(int level) {
    _scene = level;
    _sceneName.clear();
    Cover();
}

void FadePanel::LoadScene() {
    if (_scene > 0)
        SceneManager::LoadScene(_scene);
    else
        SceneManager::LoadScene(_sceneName);
    if (_anim) _anim->SetTrigger(Settings::ScreenFadeOutTrigger);
}

std::string FadePanel::SceneOr(const std::string& wanted, const std::string& standIn) {
    World* world = World::current();
    // With no current world the scene cannot be checked, so the wanted name is returned unchanged.
    if (!world || world->SceneByName(wanted).IsValid()) return wanted;
    Debug::Log("The game has no scene '" + wanted + "' yet; " + standIn + " stands in");
    return standIn;
}

} // namespace qt
