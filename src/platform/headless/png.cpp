/*
 * Saves and loads RGBA pictures as PNG through the stb codecs, which are compiled into this source
 * as static functions. Both directions use four bytes a pixel, in rows without padding.
 */
#include "platform/headless/png.hpp"

#include <cstring>

// Private, quiet copies of the stb image codecs, so they cannot clash with any other copy.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wpedantic"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wunused-but-set-variable"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#pragma GCC diagnostic ignored "-Wdouble-promotion"
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include "stb_image_write.h"
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#define STB_IMAGE_IMPLEMENTATION
#include "stb_image.h"
#pragma GCC diagnostic pop

namespace hop::platform {

bool writePng(const std::filesystem::path& path, const art::Image& image) {
  // The cast comes first so the whole product is worked in `size_t` rather than `int`.
  const auto expected = static_cast<std::size_t>(image.width) * image.height * 4;
  // The codec trusts the dimensions it is given, so a buffer shorter than they imply must be
  // refused here.
  if (image.empty() || image.rgba.size() < expected) return false;
  return stbi_write_png(path.string().c_str(), image.width, image.height, 4, image.rgba.data(),
                        image.width * 4) != 0;
}

art::Image readPng(const std::filesystem::path& path) {
  int w = 0, h = 0, channels = 0;
  // The final 4 asks for RGBA whatever the file holds; `channels` receives the file's own count
  // and is not used.
  stbi_uc* pixels = stbi_load(path.string().c_str(), &w, &h, &channels, 4);
  if (pixels == nullptr) return {};
  art::Image image(w, h);
  // Relies on `Image(w, h)` sizing its buffer to the w * h * 4 bytes that stb returned.
  std::memcpy(image.rgba.data(), pixels, image.rgba.size());
  stbi_image_free(pixels);
  return image;
}

}  // namespace hop::platform
