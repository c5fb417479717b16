#pragma once
// The order in which the frame loop calls the world's systems, the same in every phase (FrameStart,
// FixedStep, AfterUpdate): the order of the rows below, whichever system was made first. A new
// system is one new row here and `static constexpr SystemOrder order = SystemOrder::Name;` in its class.

#include <cstddef>

namespace qt {

/// One row per frame-loop system, in calling order.
enum class SystemOrder : std::size_t {
    MainThreadQueue, ///< actions handed over by other threads, at the very start of the frame
    HttpSystem,      ///< network replies, also at the start
    TimeScaleSystem, ///< clocks and timelines: every later step sees this frame's time scales
    AudioSystem,
    FpsOverlay,
    PhysicsSystem,  ///< after each FixedUpdate pass
    SelectableList, ///< button states, after Update and the routines, before the pointer events
    EventSystem,    ///< pointer events, after Update and the routines
    AnimatorSystem, ///< after the events, so a click's trigger is evaluated in the same frame
    TweenSystem,
    WorkerPool,
    CanvasList,
    RenderList,
    StillLayers,
    ScreenCapture,
    DebugOverlay,
    Count
};

} // namespace qt
