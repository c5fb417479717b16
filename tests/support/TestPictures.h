#pragma once
// Pictures for tests that fetch them: the bytes of a real PNG file.

#include <filesystem>
#include <string>

namespace qt::test {

/// The bytes of a PNG of the given size (one red pixel in a corner), made in `folder`.
std::string PngBytes(const std::filesystem::path& folder, int width, int height);

} // namespace qt::test
