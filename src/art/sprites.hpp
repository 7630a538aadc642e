#pragma once
// The sprite catalog: every sprite the game names, with its frame count, size, origin and
// collision box, and the pixels of any frame rasterised at a requested scale.
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "art/image.hpp"

namespace hop::art {

using SpriteId = int;
inline constexpr SpriteId kNoSprite = -1;

// A box in world units relative to the sprite's origin, as drawn facing right.
struct Box {
  double left = 0, top = 0, right = 0, bottom = 0;
};

struct SpriteInfo {
  std::string name;
  int frames = 1;
  double width = 0, height = 0;     // world units
  double originX = 0, originY = 0;  // from the top left, world units
  Box box;                          // collision box
  bool standIn = false;             // true until real art draws it
};

class SpriteCatalog {
 public:
  // The one catalog of this build; its table never changes after it is built.
  static const SpriteCatalog& instance();

  int count() const { return static_cast<int>(infos_.size()); }
  SpriteId find(std::string_view name) const;  // kNoSprite when unknown
  const SpriteInfo& info(SpriteId id) const;   // an unknown id gives the "missing" sprite

  // One frame at `pixelsPerUnit`: width*ppu by height*ppu pixels (rounded up, at least 1),
  // the origin at originX*ppu, originY*ppu. The same arguments always give the same pixels.
  Image render(SpriteId id, int frame, double pixelsPerUnit) const;

 private:
  SpriteCatalog();
  std::vector<SpriteInfo> infos_;
  std::vector<int> defs_;  // index into the definition table per sprite
  std::unordered_map<std::string, SpriteId> byName_;
};

}  // namespace hop::art
