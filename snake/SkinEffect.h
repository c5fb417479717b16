#pragma once
// The sprint effects a skin can wear: a data asset shared by the snakes that use it.

#include <string>
#include <vector>

namespace qt {

struct SkinEffect {
    /// Sprint effect templates (prefab names): entry 0 for most skins, 1 for skins 4, 6 and 8,
    /// 2 for skins 5 and 7.
    std::vector<std::string> skinEffectList;
};

} // namespace qt
