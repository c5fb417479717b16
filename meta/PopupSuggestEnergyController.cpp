/*
 * Words the energy popup for one of two occasions and reports what the player does with it.
 * SetText stores which occasion it is, and Action turns that into the analytics name used by the
 * later events. Watching a video closes this popup before the message popup opens, whereas asking
 * a friend leaves it open.
 */
#include "meta/PopupSuggestEnergyController.h"

#include "core/StringConstrain.h"
#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "meta/PopupCommon.h"
#include "meta/PopupManager.h"
#include "platform/Analytics.h"
#include "presentation/SoundManager.h"

namespace qt {

const char* PopupSuggestEnergyController::Action() const {
    return _isBuy ? Analytics::PopupTypeBuyEnergy : Analytics::PopupTypeSuggestEnergy;
}

void PopupSuggestEnergyController::SetText(bool isBuy) {
    isBtnClicked = false;
    // Must be set before the event at the end of this method, since Action reads it.
    _isBuy = isBuy;
    if (title) title->text = isBuy ? StringConstrain::BuyEnergyTitle : StringConstrain::SuggestEnergyTitle;
    if (suggestEnergyText)
        suggestEnergyText->text =
            StringConstrain::Pick(isBuy ? std::span<const char* const>(StringConstrain::BuyEnergyMsg)
                                        : std::span<const char* const>(StringConstrain::SuggestEnergyMsg));
    Analytics::Instance()->LogEvent(Analytics::Popup, Action(), "Open", 0);
}

void PopupSuggestEnergyController::WatchVideo() {
    if (!TakeClick()) return;
    DeactivePopupAnim(gameObject());
    Analytics::Instance()->LogEvent(Analytics::Popup, Action(), "Watch Ads", 0);
    // The game has no rewarded videos yet: the player is told, as the coin popup does.
    PopupManager::Instance()->OpenCommon();
    // The instance is fetched after OpenCommon because the message popup may only register itself
    // on being shown.
    if (PopupCommon* message = PopupCommon::Instance()) message->SetText(StringConstrain::NoVideoMsg);
}

void PopupSuggestEnergyController::AskFriendBtn() {
    // No click is taken here, so each press is logged and the other buttons keep working.
    Analytics::Instance()->LogEvent(Analytics::Popup, Action(), "Ask Friend", 0);
    SoundManager::Instance()->PlaySound(SoundID::ButtonOpen, SoundType::Replace);
}

void PopupSuggestEnergyController::ClosePopup() {
    if (CloseOnce()) SoundManager::Instance()->PlaySound(SoundID::ButtonClose, SoundType::Replace);
}

void PopupSuggestEnergyController::Update() {
    if (BackKeyPressed()) ClosePopup();
}

} // namespace qt
