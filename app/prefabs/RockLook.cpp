/*
 * Chooses a rock's sprite once, at Start; the type is tested first, so a chapter 2 type stays a
 * crate even in chapter 3.
 */
#include "app/prefabs/RockLook.h"

#include "app/prefabs/ChapterLook.h"
#include "level/RockController.h"

namespace qt {

void RockLook::Start() {
    if (!rock || !renderer) return;
    const bool chapter2 = rock->type == RockTypeChapter::Chapter2Small || rock->type == RockTypeChapter::Chapter2Big;
    renderer->SetSprite(chapter2 ? crate : ChapterLook::CurrentChapter() == 3 ? shoreStone : boulder);
}

} // namespace qt
