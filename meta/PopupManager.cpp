/*
 * Finds the popups and prompts of the layer, hides them at startup and opens them on request.
 * Table() pairs each field with its child name and serves both the startup search and
 * OpenPopupNames. Most openers fill the popup's component first and then call Show, which
 * activates the object and plays the sound; the play and skin popups are activated before they get
 * their content. The indicator and prompts bypass Show and so make no sound. What is open is read
 * from the objects' active state, not from a list kept here.
 */
#include "meta/PopupManager.h"

#include "core/GameState.h"
#include "core/Global.h"
#include "core/Settings.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Prefabs.h"
#include "engine/animation/Animator.h"
#include "engine/ui/Canvas.h"
#include "meta/PopupAnim.h"
#include "meta/PopupChangeSkin.h"
#include "meta/PopupFinishLevelController.h"
#include "meta/PopupNotification.h"
#include "meta/PopupNotificationConfirm.h"
#include "meta/PopupPlayLevelController.h"
#include "meta/PopupSuggestScoin.h"
#include "meta/PopupToolkitConfirm.h"
#include "meta/PopupToolkitHelp.h"
#include "meta/SettingPopup.h"
#include "presentation/SoundManager.h"

#include <algorithm>

namespace qt {

namespace {
// Gives nullptr for a missing popup as well as for a missing component, so openers need a single
// test before filling in content.
template <class P>
P* Content(const Ref<GameObject>& popup) {
    return popup ? popup->GetComponent<P>() : nullptr;
}

void PlayOpenSound() { SoundManager::Instance()->PlaySound(SoundID::ButtonOpen, SoundType::Replace); }
} // namespace

// --- finding the popups -------------------------------------------------------------------------

void PopupManager::AwakeSingleton() {
    GameObject* self = gameObject();
    // Only an empty manager is filled, so popups placed below it beforehand are not doubled. This
    // has to precede the search below, which looks through the children.
    if (self->transform()->childCount() == 0 && Prefabs::Has(LayerTemplate)) Prefabs::Instantiate(LayerTemplate, transform());

    // Each popup of the table, by its child name unless the scene set it.
    for (auto [field, name, isPopup] : Table()) {
        // A field that is already set is kept. One whose child is not found stays empty, and Show
        // later reports it.
        if (!*field) *field = Ref<GameObject>(Global::FindChild(self, name));
        if (*field) (*field)->SetActive(false);
    }
    // The notice has no row in the table, so the loop above does not hide it.
    if (GameObject* notice = Global::FindChild(self, PopupShowAdsComplete)) notice->SetActive(false);
}

bool PopupManager::Show(const Ref<GameObject>& popup, const char* name) {
    if (!popup) {
        Debug::LogWarning(std::string("PopupManager: this build has no popup '") + name + "' yet");
        return false;
    }
    // An open popup still counts as success, which lets OpenPopupChangeSkin run OnShowPopup again
    // on a shop that is already showing.
    if (popup->activeSelf()) return true;
    popup->SetActive(true);
    PlayOpenSound();
    return true;
}

// --- the popups of the table ------------------------------------------------------------------------

void PopupManager::OpenPopupPlayLevel(int level) {
    if (!popupPlayLevel) {
        // Called with the empty reference just for its warning.
        Show(popupPlayLevel, PopupPlayLevel);
        return;
    }
    // Read before activation, since activeSelf() would be true afterwards and the sound would
    // never play. An open popup still takes the new level, but silently.
    const bool wasOpen = popupPlayLevel->activeSelf();
    popupPlayLevel->SetActive(true);
    if (auto* popup = Content<PopupPlayLevelController>(popupPlayLevel)) popup->SetLevelText(level);
    if (!wasOpen) PlayOpenSound();
}

void PopupManager::OpenPopupFinishLevel() { Show(popupFinishLevel, Settings::PopupFinishLevel); }

void PopupManager::OpenPopupSuggestEnergy(bool /*isBuy*/) { Show(popupSuggestEnergy, Settings::PopupSuggestEnergy); }

void PopupManager::OpenPopupSuggestScoin(int value, bool isBuy, InsufficientType type) {
    // The content is set before Show, so it is in place when the popup activates. It is also
    // replaced when the popup is already open, although Show then does nothing more.
    if (auto* popup = Content<PopupSuggestScoin>(popupSuggestScoin)) popup->SetText(value, isBuy, type);
    Show(popupSuggestScoin, Settings::PopupSuggestScoin);
}

void PopupManager::OpenPopupChangeSkin() {
    // OnShowPopup follows activation here, and a missing popup ends the call.
    if (!Show(popupChangeSkin, Settings::PopupChangeSkin)) return;
    if (auto* popup = Content<PopupChangeSkin>(popupChangeSkin)) popup->OnShowPopup();
}

void PopupManager::OpenPopupUserStats() { Show(popupUserStats, Settings::PopupUserStats); }

void PopupManager::OpenPopupNotificationConfirm(const std::string& title, const std::string& message,
                                                std::function<void()> confirmCallback,
                                                std::function<void()> cancelCallback) {
    if (auto* popup = Content<PopupNotificationConfirm>(popupNotificationConfirm)) {
        popup->SetText(title, message);
        // Both callbacks are overwritten at each opening, so none is left from an earlier request.
        // A second request while the popup is open replaces the first one's callbacks without
        // calling them.
        popup->confirmCallback = std::move(confirmCallback);
        popup->cancelCallback = std::move(cancelCallback);
    }
    Show(popupNotificationConfirm, Settings::PopupNotificationConfirm);
}

void PopupManager::OpenPopupNotification(const std::string& title, const std::string& text,
                                         std::function<void()> cancelCallback) {
    if (auto* popup = Content<PopupNotification>(popupNotification)) {
        popup->SetText(title, text);
        popup->cancelCallback = std::move(cancelCallback);
    }
    Show(popupNotification, Settings::PopupNotification);
}

void PopupManager::OpenPopupToolkitConfirm(int value, ToolkitType type, std::function<void()> buyCallback) {
    if (auto* popup = Content<PopupToolkitConfirm>(popupToolkitConfirm)) {
        popup->SetText(value, type);
        popup->SetCallback(std::move(buyCallback));
    }
    Show(popupToolkitConfirm, Settings::PopupToolkitConfirm);
}

void PopupManager::OpenPopupToolkitHelp(ToolkitType type) {
    if (auto* popup = Content<PopupToolkitHelp>(popupToolkitHelp)) popup->SetText(type);
    Show(popupToolkitHelp, Settings::PopupToolkitHelp);
}

void PopupManager::OpenPopupSetting() {
    // Refreshes the buttons before the popup appears; the map settings below use the same
    // component on another object.
    if (auto* popup = Content<SettingPopup>(popupSetting)) popup->SetButton();
    Show(popupSetting, Settings::PopupSetting);
}

void PopupManager::OpenPopupMapSetting() {
    if (auto* popup = Content<SettingPopup>(popupMapSetting)) popup->SetButton();
    Show(popupMapSetting, PopupMapSetting);
}

void PopupManager::OpenCommon() { Show(popupCommon, PopupCommon); }

void PopupManager::OpenEvaluate() { Show(popupEvaluate, PopupEvaluate); }

void PopupManager::OpenLeaderboard(const std::string& prefab) {
    // A fresh copy each time, on the layer's canvas (the manager's own object has none when the
    // layer came from its template), laid out as the template places it.
    const Canvas* canvas = gameObject()->GetComponentInChildren<Canvas>(true);
    // Nothing checks for a copy that is already open, so each successful call adds one. If the
    // template cannot be made, the call ends without a sound.
    if (!Prefabs::Instantiate(prefab, canvas ? canvas->transform() : transform())) return;
    PlayOpenSound();
}

void PopupManager::OpenPopupScoreLeaderboard() { OpenLeaderboard(popupScoreLeaderboardPref); }

void PopupManager::OpenPopupStarLeaderboard() { OpenLeaderboard(popupStarLeaderboardPref); }

void PopupManager::ShowToolkitConfirmTutorial(bool enable) {
    // The hint applies to an open confirmation only; a call made while it is closed is dropped,
    // not remembered for the next opening.
    if (!popupToolkitConfirm || !popupToolkitConfirm->activeSelf()) return;
    if (auto* popup = Content<PopupToolkitConfirm>(popupToolkitConfirm)) popup->ShowTutorial(enable);
}

// --- the indicator and the prompts ----------------------------------------------------------------

void PopupManager::ShowActivityIndicator() {
    if (activityIndicator && !activityIndicator->activeSelf()) activityIndicator->SetActive(true);
}

void PopupManager::HideActivityIndicator() {
    // Leaves early when the indicator is hidden, so the closing trigger is not set on an inactive
    // object.
    if (!activityIndicator || !activityIndicator->activeSelf()) return;
    // With an animator the object stays active until its animation hides it; without one it is
    // switched off at once.
    if (auto* animator = activityIndicator->GetComponent<Animator>())
        animator->SetTrigger(Settings::PopupLoadingDisappear);
    else
        activityIndicator->SetActive(false);
}

void PopupManager::ShowPrompt(Ref<GameObject>& prompt, Ref<GameObject>& image, const char* imageName,
                              bool withImage) {
    if (withImage) {
        // The scene is searched only while the field is empty, and the object found is kept for
        // later calls. A scene without the picture still gets its prompt.
        if (!image) image = Ref<GameObject>(GameObject::Find(imageName));
        if (image) image->SetActive(true);
    }
    if (prompt && !prompt->activeSelf()) prompt->SetActive(true);
}

void PopupManager::ShowTapToPlay() { ShowPrompt(tapToPlay, Image1, "Image1", !GameState::isJoinNewer); }

void PopupManager::HideTapToPlay() {
    if (tapToPlay) tapToPlay->SetActive(false);
}

void PopupManager::ShowTapToReturn() { ShowPrompt(tapToReturn, Image2, "Image2", true); }

void PopupManager::HideTapToReturn() {
    if (tapToReturn) tapToReturn->SetActive(false);
}

// --- reading -------------------------------------------------------------------------------------------

int PopupManager::GetCurrentLevel() const {
    // Gives 0 when the play popup or its controller is missing.
    auto* popup = Content<PopupPlayLevelController>(popupPlayLevel);
    return popup ? popup->currentLevel() : 0;
}

PopupAnim* PopupManager::TopPopup() const {
    PopupAnim* top = nullptr;
    // Each match overwrites the last, so the final one in hierarchy order wins. If the last of two
    // open popups is already closing, the one before it is returned.
    for (PopupAnim* popup : gameObject()->GetComponentsInChildren<PopupAnim>())
        if (popup->enabled() && !popup->isClosing()) top = popup;
    return top;
}

// The rows hold pointers to the manager's own fields, which lets AwakeSingleton assign through
// them. A new popup needs a row here to be found, hidden at startup and listed by OpenPopupNames.
std::vector<PopupManager::TableEntry> PopupManager::Table() {
    return {
        {&popupPlayLevel, PopupPlayLevel, true},
        {&popupFinishLevel, Settings::PopupFinishLevel, true},
        {&popupSuggestEnergy, Settings::PopupSuggestEnergy, true},
        {&popupSuggestScoin, Settings::PopupSuggestScoin, true},
        {&popupChangeSkin, Settings::PopupChangeSkin, true},
        {&popupUserStats, Settings::PopupUserStats, true},
        {&popupNotificationConfirm, Settings::PopupNotificationConfirm, true},
        {&popupNotification, Settings::PopupNotification, true},
        {&popupToolkitConfirm, Settings::PopupToolkitConfirm, true},
        {&popupToolkitHelp, Settings::PopupToolkitHelp, true},
        {&popupSetting, Settings::PopupSetting, true},
        {&popupMapSetting, PopupMapSetting, true},
        {&popupCommon, PopupCommon, true},
        {&popupEvaluate, PopupEvaluate, true},
        {&activityIndicator, Settings::ActivityIndicator, false},
        {&tapToPlay, Settings::TapToPlay, false},
        {&tapToReturn, TapToReturn, false},
    };
}

std::vector<std::string> PopupManager::OpenPopupNames() const {
    std::vector<const GameObject*> open;
    // Table() hands out non-const pointers, hence the cast; this loop only reads them. A popup
    // below an inactive parent does not count as open.
    for (auto [field, name, isPopup] : const_cast<PopupManager*>(this)->Table())
        if (isPopup && *field && (*field)->activeInHierarchy()) open.push_back(field->get());
    // In hierarchy order: the order they are drawn in.
    std::vector<std::string> names;
    // Table order need not match drawing order, so a second pass walks the hierarchy and picks out
    // the open objects. The names come from the objects themselves, so a field set by the scene
    // reports its own object's name, not the table's.
    for (Transform* node : gameObject()->GetComponentsInChildren<Transform>())
        if (std::find(open.begin(), open.end(), node->gameObject()) != open.end()) names.push_back(node->gameObject()->name);
    return names;
}

} // namespace qt
