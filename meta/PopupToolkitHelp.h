#pragma once
// The help of one booster: its name as the title and its help card, made from the booster's
// template inside the popup and faded in.

#include "engine/Object.h"
#include "meta/PopupAnim.h"
#include "play/ToolkitType.h"

#include <string>

namespace qt {

class Text;

class PopupToolkitHelp : public PopupAnim {
public:
    /// The help templates of the nine boosters.
    std::string reverseHelp = "ReverseHelp", immortalHelp = "ImmortalHelp", monsterHunterHelp = "MonsterHunterHelp",
                shieldHelp = "ShieldHelp", starEaterHelp = "StarEaterHelp",
                starFragmentEaterHelp = "StarFragmentEaterHelp", survivalHelp = "SurvivalHelp",
                timeFreezeHelp = "TimeFreezeHelp", timeSlowHelp = "TimeSlowHelp";
    Ref<Text> title;
    /// Where the help card is placed.
    Ref<GameObject> tutorialImage;
    /// The help card on display.
    Ref<GameObject> currentHelp;

    /// The booster's title (Chinese, as the in-level menu names it).
    static const char* Title(ToolkitType type);

    /// Re-arms the button, sets the title and fades the booster's help card in.
    void SetText(ToolkitType type);
    /// Once: closes and fades the card out. Also the back key.
    void Cancel();

    void Update() override;

private:
    const std::string& Template(ToolkitType type) const;
    void DropHelp(float seconds);
};

} // namespace qt
