#pragma once
// How many draw calls the frame passes have sent to SDL since the last reset: what the frame
// costs the renderer, for the window benchmark and the frame readouts.

namespace qt {

/// A process-wide count of textured quads, geometry batches and fills sent to SDL.
class DrawCalls {
public:
    static void Add(int calls = 1) { count_ += calls; }
    static long long count() { return count_; }
    static void Reset() { count_ = 0; }

private:
    static inline long long count_ = 0;
};

} // namespace qt
