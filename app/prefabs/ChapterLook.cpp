/*
 * Turns a level number into chapter 1, 2 or 3 and sets that chapter's sprite once, at start; a
 * level equal to a threshold still belongs to the earlier chapter.
 */
#include "app/prefabs/ChapterLook.h"

#include "core/Settings.h"
#include "play/MapManager.h"

namespace qt {

int ChapterLook::ChapterOf(int level) {
    return level > Settings::Chapter3Level ? 3 : level > Settings::Chapter2Level ? 2 : 1;
}

int ChapterLook::CurrentChapter() { return ChapterOf(MapManager::Instance()->currentLevelPlayed); }

void ChapterLook::Start() {
    if (renderer) renderer->SetSprite(sprites[CurrentChapter() - 1]);
}

} // namespace qt
