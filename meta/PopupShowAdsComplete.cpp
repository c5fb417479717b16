/*
 * Shows the reward notice and hides it when its closing animation ends. Cancel only fires the
 * trigger; the listener added in Awake does the hiding once the animator reports the end of
 * ClosingState.
 */
#include "meta/PopupShowAdsComplete.h"

#include "core/Settings.h"
#include "core/StringConstrain.h"
#include "engine/GameObject.h"
#include "engine/animation/Animator.h"
#include "engine/ui/Text.h"
#include "platform/Analytics.h"
#include "presentation/SoundManager.h"

namespace qt {

void PopupShowAdsComplete::Awake() {
    if (auto* animator = GetComponent<Animator>()) {
        Ref<PopupShowAdsComplete> self(this);
        animator->onStateEnd.Add([self](const std::string& state) {
            // The event carries the name of the state that ended, so other states must be filtered
            // out. The Ref covers a notice destroyed before the event.
            if (self && state == ClosingState) self->DeactivePopup();
        });
    }
}

void PopupShowAdsComplete::SetText(int value, const std::string& type) {
    if (messageText) messageText->text = StringConstrain::ShowAdsRewardMsgFormat(value, type);
    Analytics::Instance()->LogEvent(Analytics::Advertisement, Analytics::AdsTypeRewardedVideo,
                                    StringConstrain::Format("View ads for {0}", {type}));
}

void PopupShowAdsComplete::Cancel() {
    if (auto* animator = GetComponent<Animator>())
        animator->SetTrigger(Settings::ClosePopupTrigger);
    else
        DeactivePopup();
    SoundManager::Instance()->PlaySound(SoundID::ButtonClose, SoundType::Replace);
}

void PopupShowAdsComplete::DeactivePopup() { gameObject()->SetActive(false); }

} // namespace qt
