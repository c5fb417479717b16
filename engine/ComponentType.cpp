#include "engine/ComponentType.h"

#include <typeindex>
#include <unordered_map>

namespace qt::ComponentType {

int IndexOf(const std::type_info& type) {
    static std::unordered_map<std::type_index, int> indices;
    // The size is taken before inserting, so the first class gets 0, the next 1; known classes
    // keep theirs.
    return indices.try_emplace(type, static_cast<int>(indices.size())).first->second;
}

} // namespace qt::ComponentType
