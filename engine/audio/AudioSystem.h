#pragma once
// The world's audio: the clock every audio source runs on, the pause of all audio and the
// master volume. Created by world.System<AudioSystem>() (the first AudioSource does it).
//
// The audio clock follows real time (virtual time on the headless backend), not game time: time
// scale does not slow sounds and delays, and while all audio is paused it stands still. Delayed
// plays therefore start after that many seconds of real, unpaused time, at the first frame due.

#include "engine/World.h"

#include <vector>

namespace qt {

class AudioSource;

/// Drives the audio sources of one world.
class AudioSystem final : public WorldSystem {
public:
    /// Its place in the frame loop.
    static constexpr SystemOrder order = SystemOrder::AudioSystem;
    explicit AudioSystem(World& world);

    /// Advances every source by the real time since the last frame, unless paused.
    void FrameStart() override;

    /// Pauses (true) or resumes every sound of this world; plays started meanwhile wait for the resume.
    void PauseAll(bool paused);
    bool paused() const { return paused_; }
    /// Master volume 0..1 that scales every source.
    void SetVolume(float volume);
    float volume() const { return volume_; }

private:
    friend class AudioSource;
    /// An audio source joins (on creation) or leaves (on destruction).
    void Register(AudioSource& source);
    void Unregister(AudioSource& source);
    /// A source's voices ran out (false) or it has some again.
    void SetSounding(AudioSource& source, bool sounding);

    World& world_;
    double lastRealtime_;
    bool paused_ = false;
    float volume_ = 1;
    std::vector<AudioSource*> sources_;
    /// Beside each source: whether it has voices. Most are silent, and the frame's pass reads
    /// these bytes instead of every source.
    std::vector<char> sounding_;
};

} // namespace qt
