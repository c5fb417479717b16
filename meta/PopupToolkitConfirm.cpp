/*
 * Asks whether to pay for a booster, then takes the coins and runs it. SetText and SetCallback
 * prepare the price, the booster and the action that Confirm uses. Confirm pays at once but leaves
 * the action until the popup has closed. While the booster tutorial runs, Cancel is refused, and
 * Confirm is what ends the tutorial.
 */
#include "meta/PopupToolkitConfirm.h"

#include "core/Common.h"
#include "core/StringConstrain.h"
#include "core/UserData.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "meta/PopupManager.h"
#include "platform/Analytics.h"
#include "play/StatsManager.h"
#include "presentation/SoundManager.h"

namespace qt {

namespace {
constexpr const char* MenuButtonTag = "MenuButton";
}

bool PopupToolkitConfirm::IsTutorialRunning() {
    Common* common = Common::ShareInstance();
    // Both conditions are needed: the tutorial is not yet recorded as complete, and the current
    // map is marked for it. A missing Common counts as no tutorial.
    return !UserData::Instance().CompleteToolkitTutorial() && common && common->isCurrentMapTutorial;
}

void PopupToolkitConfirm::SetText(int value, ToolkitType type) {
    isBtnClicked = false;
    if (title) title->text = StringConstrain::ToolkitConfirmTitle;
    if (messageText) messageText->text = StringConstrain::ToolkitConfirmMsgFormat(value);
    cost = value;
    _type = type;
}

void PopupToolkitConfirm::Confirm() {
    if (!TakeClick()) return;
    // The price is the one SetText stored, so a popup set with 30 takes 30 coins.
    StatsManager::Instance()->DecreaseScoin(cost);
    if (IsTutorialRunning()) {
        ShowTutorial(false);
        UserData& user = UserData::Instance();
        user.SetCompleteToolkitTutorial(true);
        // No null test is needed, as IsTutorialRunning has just found the instance.
        Common::ShareInstance()->isCurrentMapTutorial = false;
        user.Save();
    }
    // The lambda gets its own copy, so it neither needs the popup alive nor changes if SetCallback
    // is called meanwhile.
    std::function<void()> callback = _callback;
    DeactivePopupAnim(gameObject(), [callback] {
        // The in-level menu closes first, so the booster runs in a resumed level.
        if (GameObject* menu = GameObject::FindWithTag(MenuButtonTag))
            if (auto* button = menu->GetComponent<Button>()) button->onClick.Invoke();
        if (callback) callback();
    });
    Analytics::Instance()->LogEvent(Analytics::Toolkit, Analytics::ToolkitUseConfirm, ToolkitTypeName(_type));
}

void PopupToolkitConfirm::Cancel() {
    // Tested before TakeClick, so a refused cancel does not use up the press that Confirm needs.
    if (IsTutorialRunning()) return;
    if (!TakeClick()) return;
    DeactivePopupAnim(gameObject());
    Analytics::Instance()->LogEvent(Analytics::Toolkit, Analytics::ToolkitUseCancel, ToolkitTypeName(_type));
    SoundManager::Instance()->PlaySound(SoundID::ButtonOpen, SoundType::Replace);
}

void PopupToolkitConfirm::Help() {
    PopupManager::Instance()->OpenPopupToolkitHelp(_type);
    Analytics::Instance()->LogEvent(Analytics::Toolkit, Analytics::ToolkitViewHelp, ToolkitTypeName(_type));
}

void PopupToolkitConfirm::ShowTutorial(bool enable) {
    if (tutorialToolkit) tutorialToolkit->SetActive(enable);
}

void PopupToolkitConfirm::Update() {
    if (BackKeyPressed()) Cancel();
}

} // namespace qt
