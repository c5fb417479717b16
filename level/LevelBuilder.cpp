/*
 * Walks a parsed level map and instantiates a prefab for each cell and then for each object,
 * skipping entries whose template is unknown. Problems are gathered as text and the build goes on,
 * so one bad entry does not stop the others.
 */
#include "level/LevelBuilder.h"

#include "engine/GameObject.h"
#include "engine/Prefabs.h"
#include "level/LevelProperties.h"

namespace qt {

std::vector<std::string> LevelBuilder::Build(const LevelMap& map, Transform* parent) {
    std::vector<std::string> problems;
    for (const LevelCell& cell : map.cells) {
        if (!Prefabs::Has(cell.templateName)) {
            problems.push_back(map.file + ": tile at column " + std::to_string(cell.column) + ", row " +
                               std::to_string(cell.row) + ": unknown template '" + cell.templateName + "'");
            continue;
        }
        Prefabs::Instantiate(cell.templateName, cell.position, 0, parent);
    }
    for (const LevelObject& object : map.objects) {
        std::string where = map.file + ": object " + std::to_string(object.id) + " '" +
                            (object.name.empty() ? object.templateName : object.name) + "'";
        if (!Prefabs::Has(object.templateName)) {
            problems.push_back(where + ": unknown template '" + object.templateName + "'");
            continue;
        }
        GameObject* go = Prefabs::Instantiate(object.templateName, object.position, object.angle, parent);
        if (!go) continue;
        if (!object.name.empty()) go->name = object.name;
        LevelProperties properties(where, object.properties);
        // The size must be set before the receivers run, since they may read it along with the
        // properties.
        properties.SetObjectSize(object.size);
        for (LevelPropertyReceiver* receiver : go->GetComponentsInChildren<LevelPropertyReceiver>(true))
            receiver->ApplyLevelProperties(properties);
        // Copied only after the receivers have run, because a wrong type is noticed when a
        // receiver reads the property.
        problems.insert(problems.end(), properties.errors().begin(), properties.errors().end());
    }
    return problems;
}

} // namespace qt
