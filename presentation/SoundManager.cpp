#include "presentation/SoundManager.h"

namespace qt {

bool SoundManager::PlaySound(SoundID /*id*/, SoundType /*type*/, float /*delay*/) { return false; }

bool SoundManager::PlayRandomMusic(const std::vector<SoundID>& /*ids*/) { return false; }

} // namespace qt
