#include <array>
#include <mutex>
#include <optional>

#include "platform/renderer.hpp"

namespace hop::platform {

namespace {

// Advances scale linearly (stb_truetype does no hinting), so one small bake per font measures
// text for every renderer scale.
constexpr double kReferencePpu = 2;

struct MeasuringAtlases {
  std::mutex mutex;
  std::array<bool, static_cast<std::size_t>(art::Font::count)> tried{};
  std::array<std::optional<art::FontAtlas>, static_cast<std::size_t>(art::Font::count)> atlas;
};

}  // namespace

double textWidth(art::Font font, std::string_view utf8) {
  const auto i = static_cast<std::size_t>(font);
  if (i >= static_cast<std::size_t>(art::Font::count) || utf8.empty()) return 0;
  static MeasuringAtlases cache;
  const std::lock_guard lock(cache.mutex);
  if (!cache.tried[i]) {
    cache.tried[i] = true;
    cache.atlas[i] = art::FontAtlas::bake(font, kReferencePpu);
  }
  const auto& atlas = cache.atlas[i];
  return atlas ? atlas->measure(utf8) / atlas->pixelsPerUnit() : 0;
}

}  // namespace hop::platform
