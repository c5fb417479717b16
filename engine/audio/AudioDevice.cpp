/*
 * Opens the mixer once, with SDL's dummy driver as the fallback, and hands out channels tagged
 * with a serial. Start opens the device if needed and records the new serial as the channel's
 * owner. Stop, SetPaused, SetVolume and StopAfter check that serial through IsCurrent first, so a
 * handle kept after its channel was reused does nothing. The state behind these calls is one
 * function-local static.
 */
#include "engine/audio/AudioDevice.h"

#include "engine/Debug.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace qt {

namespace {

constexpr int kFrequency = 44100;
constexpr int kOutputChannels = 2;
constexpr int kBufferFrames = 1024; // about 23 ms: low enough for a tap's click
constexpr int kInitialChannels = 32;
constexpr int kChannelGrowth = 16;

struct State {
    enum class Status { Closed, Open, Failed };
    // Open acts only on Closed; after Failed it keeps returning false without another attempt.
    Status status = Status::Closed;
    bool silentRequested = false;
    bool dummyDriver = false;
    int frequency = 0;
    int bytesPerFrame = 0;
    // 0 means no owner, which is why nextSerial starts at 1. A sound that runs out by itself keeps
    // its entry until the channel is reused.
    std::vector<unsigned long long> owners; // per channel: serial of the play that holds it
    unsigned long long nextSerial = 1;
};

State& TheState() {
    static State state;
    return state;
}

bool OpenWithDriver(const char* driver) {
    // Override, so that the fallback wins over an SDL_AUDIODRIVER naming a driver that failed.
    if (driver) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, driver, SDL_HINT_OVERRIDE);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, kOutputChannels, kBufferFrames) == 0) return true;
    // Undone so that a second attempt initialises audio afresh; a subsystem still running would
    // keep its current driver and ignore the new hint.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
}

// 0.5 becomes 64 on the mixer's scale of 0 to 128.
int Volume128(float volume) { return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

} // namespace

void AudioDevice::SetSilent(bool silent) { TheState().silentRequested = silent; }

bool AudioDevice::silent() {
    const State& s = TheState();
    return s.silentRequested || s.dummyDriver || s.status == State::Status::Failed;
}

bool AudioDevice::Open() {
    State& s = TheState();
    if (s.status != State::Status::Closed) return s.status == State::Status::Open;
    bool opened = !s.silentRequested && OpenWithDriver(nullptr);
    if (!opened) {
        if (!s.silentRequested) Debug::LogWarning(std::string("No audio device (") + SDL_GetError() + "); sound is off");
        opened = OpenWithDriver("dummy");
    }
    if (!opened) {
        Debug::LogError(std::string("Cannot open even the silent audio driver: ") + Mix_GetError());
        s.status = State::Status::Failed;
        return false;
    }
    Mix_Init(MIX_INIT_OGG);
    const char* driver = SDL_GetCurrentAudioDriver();
    // Asked of SDL rather than remembered, because the environment can select the dummy driver on
    // the first attempt too.
    s.dummyDriver = driver && std::strcmp(driver, "dummy") == 0;
    Uint16 format = 0;
    int channels = 0;
    // The device may settle on other values than those requested, so clip lengths rely on what it
    // reports: 16-bit stereo gives 16 / 8 * 2 = 4 bytes per frame.
    Mix_QuerySpec(&s.frequency, &format, &channels);
    s.bytesPerFrame = SDL_AUDIO_BITSIZE(format) / 8 * channels;
    s.owners.assign(static_cast<std::size_t>(Mix_AllocateChannels(kInitialChannels)), 0);
    s.status = State::Status::Open;
    return true;
}

int AudioDevice::frequency() { return TheState().frequency; }
int AudioDevice::bytesPerFrame() { return TheState().bytesPerFrame; }

AudioDevice::Channel AudioDevice::Start(Mix_Chunk* chunk, bool loop, float volume) {
    if (!chunk || !Open() || silent()) return {};
    State& s = TheState();
    int index = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (index < 0) {
        // All channels are busy, so the pool grows, for example from 32 to 48. Sizing owners by
        // the count the mixer returns keeps one entry per real channel.
        s.owners.resize(static_cast<std::size_t>(Mix_AllocateChannels(static_cast<int>(s.owners.size()) + kChannelGrowth)), 0);
        index = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    }
    if (index < 0) {
        Debug::LogWarning(std::string("Cannot start a sound: ") + Mix_GetError());
        return {};
    }
    Mix_Volume(index, Volume128(volume));
    Channel channel{index, s.nextSerial++};
    s.owners[static_cast<std::size_t>(index)] = channel.serial;
    return channel;
}

bool AudioDevice::IsCurrent(Channel channel) {
    const State& s = TheState();
    return channel.index >= 0 && static_cast<std::size_t>(channel.index) < s.owners.size() &&
           s.owners[static_cast<std::size_t>(channel.index)] == channel.serial;
}

void AudioDevice::Stop(Channel channel) {
    if (!IsCurrent(channel)) return;
    Mix_HaltChannel(channel.index);
    // Makes the handle stale at once instead of only when the channel is next reused.
    TheState().owners[static_cast<std::size_t>(channel.index)] = 0;
}

void AudioDevice::SetPaused(Channel channel, bool paused) {
    if (!IsCurrent(channel)) return;
    if (paused)
        Mix_Pause(channel.index);
    else
        Mix_Resume(channel.index);
}

void AudioDevice::SetVolume(Channel channel, float volume) {
    if (IsCurrent(channel)) Mix_Volume(channel.index, Volume128(volume));
}

void AudioDevice::StopAfter(Channel channel, double seconds) {
    // The mixer takes 0 as "no expiry", so a request under one millisecond is raised to 1 to still
    // halt the channel; 0.25 s becomes 250.
    if (IsCurrent(channel)) Mix_ExpireChannel(channel.index, seconds < 0 ? 0 : std::max(1, static_cast<int>(seconds * 1000)));
}

} // namespace qt
