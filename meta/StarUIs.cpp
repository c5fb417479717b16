/*
 * Fires the show trigger on the first stars below a holder; a null holder, a count of zero or less
 * or a missing star does nothing, and counts above three light three.
 */
#include "meta/StarUIs.h"

#include "core/Global.h"
#include "core/Settings.h"
#include "engine/animation/Animator.h"

namespace qt {

void StarUIs::Show(GameObject* holder, int count) {
    if (!holder) return;
    const char* names[] = {Settings::StarUI1, Settings::StarUI2, Settings::StarUI3};
    for (int i = 0; i < count && i < 3; ++i)
        if (auto* animator = Global::FindChild<Animator>(holder, names[i])) animator->SetTrigger(Settings::ShowStarTrigger);
}

} // namespace qt
