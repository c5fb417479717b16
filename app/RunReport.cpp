#include "app/RunReport.h"

#include "core/Common.h"
#include "engine/World.h"

#include <nlohmann/json.hpp>

#include <cmath>

namespace qt {

std::string RunReport::Json(World& world) {
    nlohmann::ordered_json line;
    line["scene"] = world.activeScene().name;
    line["frames"] = world.time().frameCount;
    line["seconds"] = std::round(world.time().realtime * 1000) / 1000;
    if (Common* common = Common::ShareInstance()) {
        line["completed"] = common->isMapCompleted;
        line["stars"] = common->star;
        line["score"] = common->score;
        line["lives"] = common->life;
    }
    return line.dump();
}

} // namespace qt
