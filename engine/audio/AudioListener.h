#pragma once
// The classic engine's global audio switches, applied to the current world's AudioSystem.

namespace qt {

/// Pause of all audio and the master volume.
class AudioListener {
public:
    /// True while every sound is paused.
    static bool pause();
    /// Pauses or resumes every sound (application pause, the platform kit's pause).
    static void SetPause(bool paused);
    /// Master volume 0..1.
    static float volume();
    static void SetVolume(float volume);
};

} // namespace qt
