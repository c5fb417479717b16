#pragma once
// Why the coin popup opened.

#include <string>

namespace qt {

enum class InsufficientType { Toolkit = 0, Skin = 1, UnlockMap = 2, None = 3 };

/// The value's name ("Skin"), used in the coin popup's analytics action.
inline std::string InsufficientTypeName(InsufficientType type) {
    switch (type) {
    case InsufficientType::Toolkit: return "Toolkit";
    case InsufficientType::Skin: return "Skin";
    case InsufficientType::UnlockMap: return "UnlockMap";
    case InsufficientType::None: return "None";
    }
    return std::to_string(static_cast<int>(type));
}

} // namespace qt
