#pragma once
// The custom properties of one object of a level map, with typed reads that report mistakes
// naming the file and the object.

#include "engine/Math.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace qt {

class LevelProperties {
public:
    /// `where` names the object for messages, e.g. "Level3.tmj: object 12 'Food'".
    LevelProperties(std::string where, nlohmann::json properties);

    bool Has(const std::string& name) const;
    int GetInt(const std::string& name, int fallback) const;
    float GetFloat(const std::string& name, float fallback) const;
    bool GetBool(const std::string& name, bool fallback) const;
    std::string GetString(const std::string& name, const std::string& fallback) const;

    /// Reports a problem with the object's properties other than a wrong type.
    void Report(const std::string& problem) const { errors_.push_back(where_ + ": " + problem); }
    /// Every wrong-typed read so far ("... property 'direction' must be an int").
    const std::vector<std::string>& errors() const { return errors_; }
    const std::string& where() const { return where_; }
    const nlohmann::json& raw() const { return properties_; }
    /// The object's drawn size in world units (0 for a point object).
    Vector2 objectSize() const { return objectSize_; }
    void SetObjectSize(Vector2 size) { objectSize_ = size; }

private:
    const nlohmann::json* Find(const std::string& name) const;
    void Wrong(const std::string& name, const char* expected) const;

    std::string where_;
    nlohmann::json properties_;
    Vector2 objectSize_;
    mutable std::vector<std::string> errors_;
};

/// Implemented by level behaviours whose fields come from the map's custom properties; the
/// level loader calls it right after the object is made, before Start.
class LevelPropertyReceiver {
public:
    virtual ~LevelPropertyReceiver() = default;
    virtual void ApplyLevelProperties(const LevelProperties& properties) = 0;
};

} // namespace qt
