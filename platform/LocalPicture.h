#pragma once
// The kit's pictures are local files outside the game's art folders: each is read once and kept.

#include <memory>
#include <string>

namespace qt {

class Sprite;

class LocalPicture {
public:
    /// The picture at `path` as a sprite; nullptr (logged once) when it cannot be read.
    static std::shared_ptr<Sprite> Load(const std::string& path);
};

} // namespace qt
