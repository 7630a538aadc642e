// The desktop renderer's art: sprite frames and fonts from its loader, kept as textures.

#include <algorithm>
#include <vector>

#include "frontends/desktop/sdl_renderer.hpp"
#include "platform/scene_sprite_change.hpp"

namespace hop::platform {

namespace {

// Sprite textures kept, in screens of the display's pixels: the cropped frames a fight shows
// within five seconds take 10 to 11 screens at 1080p (all a 2-minute fight shows: 13), so
// a fight keeps its frames; and the loader's frames made ahead and not drawn yet.
constexpr std::size_t kTextureScreens = 12, kLoaderScreens = 2;
constexpr std::size_t kMinTextureBytes = 16u << 20, kMinLoaderBytes = 8u << 20;

// Gives fully transparent pixels the colour of their visible neighbours, so linear filtering
// does not pull a dark fringe in from around a sprite's edge.
void bleedEdges(art::Image& img) {
  const art::Image src = img;
  for (int y = 0; y < img.height; ++y) {
    for (int x = 0; x < img.width; ++x) {
      if (src.at(x, y)[3] != 0) continue;
      int r = 0, g = 0, b = 0, n = 0;
      for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
          const int nx = x + dx, ny = y + dy;
          if (nx < 0 || ny < 0 || nx >= img.width || ny >= img.height) continue;
          const std::uint8_t* p = src.at(nx, ny);
          if (p[3] == 0) continue;
          r += p[0], g += p[1], b += p[2], ++n;
        }
      }
      if (n == 0) continue;
      std::uint8_t* out = img.at(x, y);
      out[0] = static_cast<std::uint8_t>(r / n);
      out[1] = static_cast<std::uint8_t>(g / n);
      out[2] = static_cast<std::uint8_t>(b / n);
    }
  }
}

std::uint64_t keyOf(art::SpriteId id, int frame) {
  return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(id)) << 32) |
         static_cast<std::uint32_t>(frame);
}

// Bytes of one screen: the larger of the window's output and the display it is on, so a
// window made fullscreen later still fits a screen's worth.
std::size_t screenBytes(SDL_Renderer* r) {
  int w = 0, h = 0;
  if (r && SDL_GetRendererOutputSize(r, &w, &h) != 0) w = h = 0;
  SDL_DisplayMode mode{};
  if (SDL_WasInit(SDL_INIT_VIDEO) && SDL_GetCurrentDisplayMode(0, &mode) == 0) {
    w = std::max(w, mode.w), h = std::max(h, mode.h);
  }
  return static_cast<std::size_t>(std::max(w, 1)) * static_cast<std::size_t>(std::max(h, 1)) * 4;
}

// The renderer's largest texture side; 0 when it does not say.
int maxTextureSide(SDL_Renderer* r) {
  SDL_RendererInfo ri{};
  if (!r || SDL_GetRendererInfo(r, &ri) != 0) return 0;
  return std::max(0, std::min(ri.max_texture_width, ri.max_texture_height));
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer)
    : r_(renderer),
      spriteBudget_(std::max(kMinTextureBytes, kTextureScreens * screenBytes(renderer))),
      loader_(std::make_unique<SpriteLoader>(SpriteLoader::Options{
          1,
          [](art::Image img) {
            bleedEdges(img);
            return img;
          },
          0.5, std::max(kMinLoaderBytes, kLoaderScreens * screenBytes(renderer)), true,
          maxTextureSide(renderer)})) {}

void SdlRenderer::freeArt() {
  for (auto& [key, s] : sprites_) destroy(s.t);
  sprites_.clear();
  spriteBytes_ = 0;
  for (FontTexture& f : fonts_) {
    destroy(f.t);
    f = {};
  }
}

const SdlRenderer::SpriteFrame* SdlRenderer::keep(std::map<std::uint64_t, SpriteFrame>& cache,
                                                  std::uint64_t key, const SpritePixels& p) {
  // Kept even when the upload fails, so a frame too big for the GPU is not tried every picture.
  SpriteFrame& s = cache[key];
  s.t = upload(*p.image);  // the loader has bled its edges already
  s.ppu = p.ppu;
  s.left = p.left, s.top = p.top;
  s.used = picture_;
  if (&cache == &sprites_) spriteBytes_ += static_cast<std::size_t>(s.t.w) * s.t.h * 4;
  return &s;
}

const SdlRenderer::SpriteFrame* SdlRenderer::spriteFrame(art::SpriteId id, int frame) {
  const std::uint64_t key = keyOf(id, frame);
  if (const auto it = sprites_.find(key); it != sprites_.end()) {
    it->second.used = picture_;
    return &it->second;
  }
  const SpriteFrameKey wanted{id, frame};
  const SpritePixels p = policy_ == ArtPolicy::waitForFull ? loader_->waitFor({&wanted, 1})[0]
                                                           : loader_->get(id, frame);
  if (!p.image) return nullptr;  // not even a stand-in yet
  if (p.full) {
    const SpriteFrame* s = keep(sprites_, key, p);
    loader_->handOver(id, frame);  // the texture is the only copy kept
    if (spriteBytes_ > spriteBudget_) trimSpriteCache();
    return s;
  }
  if (const auto it = standIns_.find(keyOf(id, 0)); it != standIns_.end()) return &it->second;
  return keep(standIns_, keyOf(id, 0), p);
}

bool SdlRenderer::fits(const art::Image& img) {
  if (maxTexture_ < 0) maxTexture_ = maxTextureSide(r_);  // 0: no limit
  return maxTexture_ == 0 || std::max(img.width, img.height) <= maxTexture_;
}

void SdlRenderer::forget(std::map<std::uint64_t, SpriteFrame>::iterator it) {
  spriteBytes_ -= static_cast<std::size_t>(it->second.t.w) * it->second.t.h * 4;
  destroy(it->second.t);
  sprites_.erase(it);
}

void SdlRenderer::freeSprite(art::SpriteId id) {
  auto it = sprites_.lower_bound(keyOf(id, 0));
  while (it != sprites_.end() && (it->first >> 32) == static_cast<std::uint32_t>(id)) {
    forget(it++);
  }
}

void SdlRenderer::prepareSprites(std::span<const art::SpriteId> sprites) {
  const auto [gone, added] = sceneSpriteChange(sceneSprites_, sprites);
  // What both scenes show keeps its textures; what only the old one showed goes.
  for (art::SpriteId id : gone) freeSprite(id);
  loader_->release(gone);
  loader_->request(added);
  sceneSprites_.assign(sprites.begin(), sprites.end());
}

void SdlRenderer::trimSpriteCache() {
  // Drops the frames drawn longest ago; the ones in this picture stay.
  std::vector<std::pair<std::uint64_t, std::uint64_t>> byAge;  // used, key
  for (const auto& [key, s] : sprites_) {
    if (s.used < picture_) byAge.emplace_back(s.used, key);
  }
  std::sort(byAge.begin(), byAge.end());
  for (const auto& [used, key] : byAge) {
    if (spriteBytes_ <= spriteBudget_ * 3 / 4) break;
    forget(sprites_.find(key));
  }
}

const SdlRenderer::FontTexture* SdlRenderer::font(art::Font f) {
  const auto i = static_cast<std::size_t>(f);
  if (i >= fonts_.size()) return nullptr;
  FontTexture& ft = fonts_[i];
  if (ft.font) return &ft;
  ft.font = policy_ == ArtPolicy::waitForFull ? loader_->waitForFont(f) : loader_->font(f);
  if (!ft.font) return nullptr;  // not baked yet, or its face is missing
  ft.t = upload(*ft.font->image);
  return &ft;
}

}  // namespace hop::platform
