/*
 * Reads a picture file into a sprite on the first request and answers later requests for the same
 * path from a map that lives as long as the program.
 */
#include "platform/LocalPicture.h"

#include "engine/render/Image.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "platform/KVLog.h"

#include <map>

namespace qt {

std::shared_ptr<Sprite> LocalPicture::Load(const std::string& path) {
    static std::map<std::string, std::shared_ptr<Sprite>> pictures;
    if (auto it = pictures.find(path); it != pictures.end()) return it->second;
    std::string error;
    Image image = Image::Load(path, &error);
    std::shared_ptr<Sprite> sprite;
    if (image.width() > 0) sprite = Sprite::Create(std::make_shared<Texture>(path, std::move(image)));
    else KVLog::log(KVLog::Level::Warn, "the picture " + path + " cannot be read: " + error);
    // A failed load is stored as null too, so the file is not tried again and the warning is not
    // repeated.
    return pictures[path] = sprite;
}

} // namespace qt
