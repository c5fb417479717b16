#pragma once
// Clips everything under its object to its rectangle (the viewport of a scroll view): drawing is
// cut with the renderer's clip rectangle and the pointer does not reach what is cut away.

#include "engine/Behaviour.h"

namespace qt {

/// Marker behaviour: while enabled, children are clipped to this object's screen bounding box.
class RectMask2D : public Behaviour {};

} // namespace qt
