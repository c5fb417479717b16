/*
 * Words the coin popup and handles its offers. SetText separates the buy case, which ignores the
 * amount, from the shortage case, which builds its message from the amount and the reason.
 * FreeScoin takes one of three routes, depending on whether ads are switched off and whether a
 * video is ready. Closing resumes a level if a GUIController exists, and then takes the click.
 */
#include "meta/PopupSuggestScoin.h"

#include "core/GameHelper.h"
#include "core/StringConstrain.h"
#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "meta/PopupCommon.h"
#include "meta/PopupManager.h"
#include "platform/AdsProxy.h"
#include "platform/Analytics.h"
#include "play/StatsManager.h"
#include "play/GUIController.h"
#include "presentation/SoundManager.h"


namespace qt {

void PopupSuggestScoin::SetText(int value, bool isBuy, InsufficientType type) {
    _isBuy = isBuy;
    _type = type;
    isBtnClicked = false;
    if (isBuy) {
        if (title) title->text = StringConstrain::BuyScoinTitle;
        if (messageText) messageText->text = StringConstrain::Pick(StringConstrain::BuyScoinMsg);
        Analytics::Instance()->LogEvent(Analytics::Popup, Analytics::PopupTypeBuyCoin, "Open");
        // The buy wording is complete here; value and type matter only for the shortage below.
        return;
    }
    if (title) title->text = StringConstrain::InsufficientTitle;
    std::string message;
    switch (type) {
    case InsufficientType::UnlockMap: message = StringConstrain::UnlockMapInsufficientMsgFormat(value); break;
    case InsufficientType::Skin: message = StringConstrain::SkinInsufficientMsgFormat(value); break;
    case InsufficientType::Toolkit: message = StringConstrain::ToolkitInsufficientMsgFormat(value); break;
    // None leaves the message empty, and the test below then keeps the text already on display.
    case InsufficientType::None: break;
    }
    if (messageText && !message.empty()) messageText->text = message;
    // The event name joins the popup type and the reason, so shortages are counted separately for
    // maps, skins and boosters.
    Analytics::Instance()->LogEvent(Analytics::Popup,
                                    StringConstrain::Format("{0} for {1}", {Analytics::PopupTypeSuggestCoin,
                                                                            InsufficientTypeName(type)}),
                                    "Open");
}

void PopupSuggestScoin::FreeScoin() {
    // The message popup wakes, and becomes the instance, when it is first shown.
    if (AdsProxy::AdsSwitchedOff()) {
        // With ads switched off the reward needs no video: the message is shown, VideoCoins are
        // added and this popup closes.
        PopupManager::Instance()->OpenCommon();
        if (PopupCommon* message = PopupCommon::Instance()) message->SetText(StringConstrain::FreeScoinRewardMsg);
        StatsManager::Instance()->IncreaseScoin(AdsProxy::VideoCoins);
        ClosePopup();
    } else if (GameHelper::IsVideoReady()) {
        // This branch only starts the video; it adds no coins itself and leaves the popup open.
        AdsProxy::PlayVideoByType(AdsProxy::VideoType::VideoToGetRuby);
    } else {
        PopupManager::Instance()->OpenCommon();
        if (PopupCommon* message = PopupCommon::Instance()) message->SetText(StringConstrain::NoVideoMsg);
    }
    SoundManager::Instance()->PlaySound(SoundID::ButtonOpen, SoundType::Replace);
}

void PopupSuggestScoin::AskFriendBtn() {
    Analytics::Instance()->LogEvent(Analytics::Popup,
                                    _isBuy ? Analytics::PopupTypeBuyCoin : Analytics::PopupTypeSuggestCoin,
                                    "Ask Friend");
    SoundManager::Instance()->PlaySound(SoundID::ButtonOpen, SoundType::Replace);
}

void PopupSuggestScoin::ClosePopup() {
    // Resuming comes before the click test, so it happens even when the press is refused. Outside
    // a level no GUIController is found and this step is skipped.
    if (GUIController* gui = FindObjectOfType<GUIController>()) gui->ResumeGame();
    if (!TakeClick()) return;
    DeactivePopupAnim(gameObject());
    SoundManager::Instance()->PlaySound(SoundID::ButtonClose, SoundType::Replace);
}

void PopupSuggestScoin::Update() {
    if (BackKeyPressed()) ClosePopup();
}

} // namespace qt
