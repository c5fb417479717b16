/*
 * Writes a PNG with the engine's own encoder and reads the file back as raw bytes. The file stays
 * in the folder, where a later call with the same size overwrites it.
 */
#include "tests/support/TestPictures.h"

#include "engine/render/Image.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace qt::test {

std::string PngBytes(const std::filesystem::path& folder, int width, int height) {
    const auto path = folder / ("p" + std::to_string(width) + "x" + std::to_string(height) + ".png");
    Image image(width, height);
    image.SetPixel(0, 0, {255, 0, 0, 255});
    if (!image.SavePng(path.string())) throw std::runtime_error("cannot write " + path.string());
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

} // namespace qt::test
