/*
 * Puts the booster's price on its button and passes a click, with type and cost, to the level's
 * ToolkitManager if there is one.
 */
#include "play/Toolkit.h"

#include "engine/ui/Text.h"
#include "play/ToolkitManager.h"
#include "presentation/SoundManager.h"

#include <string>

namespace qt {

void Toolkit::OnEnable() {
    if (price) price->text = std::to_string(cost);
}

void Toolkit::OnClick() {
    if (ToolkitManager* manager = ToolkitManager::Instance()) manager->OnToolkitClick(type, cost);
    SoundManager::Instance()->PlaySound(SoundID::ButtonOpen, SoundType::Replace);
}

} // namespace qt
