/*
 * Gives typed access to an object's custom properties, with a fallback for each read. The getters
 * share Find for the lookup and Wrong for the report, so mistakes pile up in errors_ as properties
 * are read and the list is complete only after the last read.
 */
#include "level/LevelProperties.h"

namespace qt {

LevelProperties::LevelProperties(std::string where, nlohmann::json properties)
    : where_(std::move(where)), properties_(std::move(properties)) {
    // Anything but a JSON object is replaced by an empty one, so lookups simply find nothing.
    if (!properties_.is_object()) properties_ = nlohmann::json::object();
}

// The pointer refers into properties_. A stored null is still found, and the getters then report
// it as a wrong type.
const nlohmann::json* LevelProperties::Find(const std::string& name) const {
    auto it = properties_.find(name);
    return it == properties_.end() ? nullptr : &*it;
}

bool LevelProperties::Has(const std::string& name) const { return Find(name) != nullptr; }

void LevelProperties::Wrong(const std::string& name, const char* expected) const {
    errors_.push_back(where_ + ": property '" + name + "' must be " + expected);
}

// An absent property gives the fallback silently; a wrong type gives it with an error.
int LevelProperties::GetInt(const std::string& name, int fallback) const {
    const nlohmann::json* value = Find(name);
    if (!value) return fallback;
    if (!value->is_number_integer()) {
        Wrong(name, "an int");
        return fallback;
    }
    return value->get<int>();
}

float LevelProperties::GetFloat(const std::string& name, float fallback) const {
    const nlohmann::json* value = Find(name);
    if (!value) return fallback;
    // Whole numbers are accepted here, whereas GetInt refuses 2.0.
    if (!value->is_number()) {
        Wrong(name, "a number");
        return fallback;
    }
    return value->get<float>();
}

bool LevelProperties::GetBool(const std::string& name, bool fallback) const {
    const nlohmann::json* value = Find(name);
    if (!value) return fallback;
    if (!value->is_boolean()) {
        Wrong(name, "a bool");
        return fallback;
    }
    return value->get<bool>();
}

std::string LevelProperties::GetString(const std::string& name, const std::string& fallback) const {
    const nlohmann::json* value = Find(name);
    if (!value) return fallback;
    if (!value->is_string()) {
        Wrong(name, "a string");
        return fallback;
    }
    return value->get<std::string>();
}

} // namespace qt
