#pragma once
// A decoded sound (WAV or OGG), loaded by path through a cache and shared by every player.
//
// Paths are absolute, or relative to the sound folder (SearchPath: the build tree's synthesised
// sounds, see assets/sounds/README.md), and may leave out the extension (".wav", then ".ogg").
// A missing or broken file logs one line naming it and yields a silent clip of length 0, so the
// game goes on without that sound.

#include <memory>
#include <string>

struct Mix_Chunk;

namespace qt {

/// One sound's samples in the mixer's format.
class AudioClip {
public:
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    /// The clip at `path` (cached: a second load returns the same clip), silent when it cannot be read.
    static std::shared_ptr<AudioClip> Load(const std::string& path);
    /// Forgets the cache; clips still held elsewhere stay valid.
    static void ClearCache();
    /// The folder relative paths are read from: QUARTERTURN_SOUND_DIR when set, else the folder
    /// soundgen writes into at build time.
    static std::string SearchPath();
    /// Replaces the folder (tests, mods); an empty string restores the default.
    static void SetSearchPath(const std::string& folder);
    /// The file `path` names (extension tried when missing), or "" when there is none.
    static std::string Resolve(const std::string& path);

    /// The file name without folder and extension ("SnakeTurn").
    const std::string& name() const { return name_; }
    /// Seconds of sound; 0 for a silent clip.
    float length() const { return length_; }
    /// False when the file was missing or broken (the clip plays as silence).
    bool loaded() const { return chunk_ != nullptr; }
    /// The decoded samples for the mixer; null when not loaded.
    Mix_Chunk* chunk() const { return chunk_; }

private:
    explicit AudioClip(std::string name) : name_(std::move(name)) {}

    std::string name_;
    float length_ = 0;
    Mix_Chunk* chunk_ = nullptr;
};

} // namespace qt
