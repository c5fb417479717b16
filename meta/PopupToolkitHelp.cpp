/*
 * Shows a booster's title and help card, keeping at most one card in currentHelp. SetText removes
 * the previous card, creates the new one under tutorialImage and fades it in. Cancel closes the
 * popup and lets DropHelp fade the card out and destroy it. Title and Template map the same
 * booster type to its name and its prefab.
 */
#include "meta/PopupToolkitHelp.h"

#include "engine/GameObject.h"
#include "engine/Prefabs.h"
#include "engine/tween/TweenExt.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "presentation/SoundManager.h"

namespace qt {

const char* PopupToolkitHelp::Title(ToolkitType type) {
    switch (type) {
    case ToolkitType::TOOLKIT_REVERSE_FOOD: return "反向药剂";
    case ToolkitType::TOOLKIT_SHIELD: return "护盾";
    case ToolkitType::TOOLKIT_MONSTER_HUNTER: return "怪物猎人";
    case ToolkitType::TOOLKIT_TIME_FREEZE: return "时间冻结";
    case ToolkitType::TOOLKIT_TIME_SLOW: return "时间缓慢";
    case ToolkitType::TOOLKIT_SURVIVAL: return "无限生命";
    case ToolkitType::TOOLKIT_STAR_EATER: return "星食者";
    case ToolkitType::TOOLKIT_IMMORTAL_SNAKE: return "不朽的蛇";
    case ToolkitType::TOOLKIT_STAR_FRAGMENT_EATER: return "星食者";
    }
    // Reached only by a value outside the cases; the title is then empty, while Template falls
    // back to the reverse card.
    return "";
}

const std::string& PopupToolkitHelp::Template(ToolkitType type) const {
    switch (type) {
    case ToolkitType::TOOLKIT_REVERSE_FOOD: return reverseHelp;
    case ToolkitType::TOOLKIT_SHIELD: return shieldHelp;
    case ToolkitType::TOOLKIT_MONSTER_HUNTER: return monsterHunterHelp;
    case ToolkitType::TOOLKIT_TIME_FREEZE: return timeFreezeHelp;
    case ToolkitType::TOOLKIT_TIME_SLOW: return timeSlowHelp;
    case ToolkitType::TOOLKIT_SURVIVAL: return survivalHelp;
    case ToolkitType::TOOLKIT_STAR_EATER: return starEaterHelp;
    case ToolkitType::TOOLKIT_IMMORTAL_SNAKE: return immortalHelp;
    case ToolkitType::TOOLKIT_STAR_FRAGMENT_EATER: return starFragmentEaterHelp;
    }
    return reverseHelp;
}

void PopupToolkitHelp::SetText(ToolkitType type) {
    isBtnClicked = false;
    if (title) title->text = Title(type);
    // One card at a time: a card still shown for another booster goes at once.
    DropHelp(0);
    // Without a parent no card is made, though the title is already set and the old card already
    // gone.
    if (!tutorialImage) return;
    currentHelp = Ref<GameObject>(Prefabs::Instantiate(Template(type), tutorialImage->transform()));
    // A failed Instantiate skips the fade. A card without a CanvasGroup simply appears at full
    // strength.
    if (auto* group = currentHelp ? currentHelp->GetComponent<CanvasGroup>() : nullptr) {
        group->SetAlpha(0);
        // The card goes from alpha 0 to 1 over one second.
        TweenExt::DOFade(group, 1, 1)->SetEase(Ease::InSine);
    }
}

void PopupToolkitHelp::DropHelp(float seconds) {
    if (!currentHelp) return;
    Ref<GameObject> help = currentHelp;
    // The field is cleared before the fade starts. If SetText runs during the fade, it finds no
    // current card and cannot destroy this one a second time; the local Ref keeps hold of it.
    currentHelp = nullptr;
    auto* group = help->GetComponent<CanvasGroup>();
    // Zero seconds asks for immediate removal, and without a CanvasGroup there is nothing to fade.
    if (seconds <= 0 || !group) {
        Object::Destroy(help.get());
        return;
    }
    TweenExt::DOFade(group, 0, seconds)->SetEase(Ease::OutSine)->OnComplete([help] {
        // The card may have been destroyed some other way during the fade.
        if (help) Object::Destroy(help.get());
    });
}

void PopupToolkitHelp::Cancel() {
    if (!TakeClick()) return;
    DeactivePopupAnim(gameObject());
    SoundManager::Instance()->PlaySound(SoundID::ButtonOpen, SoundType::Replace);
    // The fade takes half a second, and the card is destroyed when it completes.
    DropHelp(0.5f);
}

void PopupToolkitHelp::Update() {
    if (BackKeyPressed()) Cancel();
}

} // namespace qt
