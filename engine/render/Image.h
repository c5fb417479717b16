#pragma once
// An RGBA picture in memory: what image files are read into and written from, with pixel access
// for tools and tests. No renderer is needed to use it.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

struct SDL_Surface;

namespace qt {

/// One 8-bit RGBA pixel.
struct Pixel {
    /// Channels, 0 to 255; alpha is not premultiplied.
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    bool operator==(const Pixel&) const = default;
};

/// A width x height RGBA image, rows from the top.
class Image {
public:
    /// An empty (0 x 0) image.
    Image() = default;
    /// A transparent image of the given size.
    Image(int width, int height);
    /// Moves the pixels; the source becomes empty.
    Image(Image&&) noexcept;
    Image& operator=(Image&&) noexcept;
    ~Image();

    /// Reads a PNG (or any format SDL_image knows); an empty image, and `error` set, on failure.
    static Image Load(const std::string& path, std::string* error = nullptr);
    /// Decodes a picture file held in memory (PNG, JPEG, any format SDL_image knows). When
    /// `maxSide` is above 0, a picture wider or taller than that is refused, for PNG and JPEG
    /// before any pixel is decoded. An empty image, and `error` set, on failure.
    static Image Decode(std::string_view bytes, int maxSide = 0, std::string* error = nullptr);
    /// Writes as PNG; false (with `error`) on failure.
    bool SavePng(const std::string& path, std::string* error = nullptr) const;

    /// Size in pixels (0 when empty).
    int width() const;
    int height() const;
    bool empty() const { return width() == 0 || height() == 0; }
    /// The pixel at (x, y) from the top left; transparent black outside the image.
    Pixel GetPixel(int x, int y) const;
    /// Sets the pixel at (x, y); ignored outside the image.
    void SetPixel(int x, int y, Pixel p);
    /// Copies `source` with its top-left corner at (x, y), clipped to this image.
    void Blit(const Image& source, int x, int y);

    /// The underlying RGBA32 surface (owned by the image), for the renderer.
    SDL_Surface* surface() const { return surface_; }
    /// Takes ownership of a surface, converting it to RGBA32.
    static Image Adopt(SDL_Surface* surface);

private:
    SDL_Surface* surface_ = nullptr;
};

} // namespace qt
