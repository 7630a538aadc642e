#pragma once
// PNG files of our RGBA pictures: screenshots, galleries and the pictures tests compare.
#include <filesystem>

#include "art/image.hpp"

namespace hop::platform {

// Writes `image` as an RGBA PNG; false when the image is empty or the file cannot be written.
bool writePng(const std::filesystem::path& path, const art::Image& image);

// Reads a PNG as RGBA; an empty image when the file is missing or not a picture.
art::Image readPng(const std::filesystem::path& path);

}  // namespace hop::platform
