#pragma once
// Makes the objects of a level map in the scene being built: one prefab per filled cell and per
// object, with the object's custom properties handed to its behaviours.

#include "level/LevelMap.h"

#include <string>
#include <vector>

namespace qt {

class Transform;

class LevelBuilder {
public:
    /// Instantiates everything under `parent` (may be null); returns the problems found
    /// (unknown templates, wrongly typed properties), each naming the file and the object.
    static std::vector<std::string> Build(const LevelMap& map, Transform* parent = nullptr);
};

} // namespace qt
