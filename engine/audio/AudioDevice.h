#pragma once
// The process-wide mixer: one SDL2_mixer device and its pool of channels, shared by every world.
//
// It opens on first need. When sound is not wanted (SetSilent, SDL_AUDIODRIVER=dummy) or no real
// device can be opened (headless machines, CI), SDL's "dummy" driver is opened instead: clips still
// decode, so lengths and broken files are known, but nothing is sent to a speaker and no channel is
// started. Sources keep their own bookkeeping either way, so they behave the same in both modes.

#include <string>

struct Mix_Chunk;

namespace qt {

/// The shared mixer device and its channels.
class AudioDevice {
public:
    /// A mixer channel started for one play; stale (every call ignores it) once the channel has
    /// been handed to another play.
    struct Channel {
        int index = -1;
        unsigned long long serial = 0;
    };

    /// Asks for silence: no channel is started from now on. Before the device opens it also picks
    /// the dummy driver. Headless runs and tests call this.
    static void SetSilent(bool silent);
    /// True when plays make no sound (asked for, the dummy driver, or no device at all).
    static bool silent();
    /// Opens the device if needed; false when not even the dummy driver opens (clips cannot decode).
    static bool Open();
    /// Sample frames per second of the open device (0 when closed).
    static int frequency();
    /// Bytes of one sample frame (all channels) in the open device's format (0 when closed).
    static int bytesPerFrame();

    /// Starts `chunk` on a free channel (the pool grows when all are busy), looping forever or
    /// once, at `volume` 0..1. A null channel when silent or on failure (logged).
    static Channel Start(Mix_Chunk* chunk, bool loop, float volume);
    /// True while `channel` still belongs to the play that started it.
    static bool IsCurrent(Channel channel);
    static void Stop(Channel channel);
    static void SetPaused(Channel channel, bool paused);
    static void SetVolume(Channel channel, float volume);
    /// Halts the channel `seconds` from now (how a loop switched off ends its current round);
    /// a negative value cancels an earlier request.
    static void StopAfter(Channel channel, double seconds);
};

} // namespace qt
