#pragma once
// Which colliders an overlap query may report, asked before their exact shape test.

#include <functional>

namespace qt {

class Collider2D;

/// True: the collider may be reported; false skips it without a shape test.
using ColliderFilter = std::function<bool(const Collider2D&)>;

} // namespace qt
