/*
 * Resolves sound paths to files, decodes them through the mixer and keeps one shared clip per
 * requested path. Load looks in the cache, stores a new clip there before touching the disk, then
 * resolves the file, opens the device and decodes. A failure at one of these steps leaves the
 * silent clip cached, so it is logged once and not retried until ClearCache.
 */
#include "engine/audio/AudioClip.h"

#include "engine/Debug.h"
#include "engine/FileSystem.h"
#include "engine/audio/AudioDevice.h"

#include <SDL_mixer.h>

#include <cstdlib>
#include <filesystem>
#include <map>

#ifndef QT_GENERATED_SOUND_DIR
#define QT_GENERATED_SOUND_DIR "sounds"
#endif

namespace qt {

namespace {

struct Cache {
    std::string searchPath;
    std::map<std::string, std::shared_ptr<AudioClip>> clips;
};

Cache& TheCache() {
    static Cache cache;
    return cache;
}

bool IsFile(const std::string& path) {
    // The error_code overload turns a failed lookup into false instead of an exception.
    std::error_code ignored;
    return std::filesystem::is_regular_file(path, ignored);
}

} // namespace

AudioClip::~AudioClip() {
    if (chunk_) Mix_FreeChunk(chunk_);
}

std::string AudioClip::SearchPath() {
    if (!TheCache().searchPath.empty()) return TheCache().searchPath;
    if (const char* env = std::getenv("QUARTERTURN_SOUND_DIR"); env && *env) return env;
    return QT_GENERATED_SOUND_DIR;
}

void AudioClip::SetSearchPath(const std::string& folder) { TheCache().searchPath = folder; }

void AudioClip::ClearCache() { TheCache().clips.clear(); }

std::string AudioClip::Resolve(const std::string& path) {
    const std::filesystem::path given(path);
    const std::string base = given.is_absolute() ? path : FileSystem::Join(SearchPath(), path);
    // Once a name has an extension only that exact file counts, so "step.2" gets no ".wav"
    // appended.
    if (given.has_extension()) return IsFile(base) ? base : std::string();
    for (const char* extension : {".wav", ".ogg"})
        if (IsFile(base + extension)) return base + extension;
    return {};
}

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& path) {
    auto& clips = TheCache().clips;
    // The key is the path as written: "Tap" and "Tap.wav" become separate clips, and a new search
    // path does not affect entries already cached.
    if (auto it = clips.find(path); it != clips.end()) return it->second;

    std::shared_ptr<AudioClip> clip(new AudioClip(std::filesystem::path(path).stem().string()));
    clips[path] = clip;
    const std::string file = Resolve(path);
    if (file.empty()) {
        const std::string where = std::filesystem::path(path).is_absolute() ? "" : " (in " + SearchPath() + ")";
        Debug::LogError("Sound file not found: " + path + where + "; it stays silent");
    } else if (!AudioDevice::Open()) {
        Debug::LogError("No audio mixer to decode " + file + "; it stays silent");
    } else if (Mix_Chunk* chunk = Mix_LoadWAV(file.c_str()); !chunk) {
        Debug::LogError("Cannot read sound file " + file + " (" + Mix_GetError() + "); it stays silent");
    } else {
        clip->chunk_ = chunk;
        // alen counts bytes in the device's format: at 44100 Hz and 4 bytes per frame, 88200 bytes
        // make 0.5 s.
        clip->length_ = static_cast<float>(static_cast<double>(chunk->alen) /
                                           (static_cast<double>(AudioDevice::frequency()) * AudioDevice::bytesPerFrame()));
    }
    return clip;
}

} // namespace qt
