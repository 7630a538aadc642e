#include "frontends/desktop/sdl_renderer.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace hop::platform {

namespace {

constexpr double kRescaleDrift = 0.15;            // re-rasterise past this change
constexpr double kMinPpu = 0.05, kMaxPpu = 16.0;  // the catalog's own limits
// Sprite textures kept, in screens of the display's pixels: the cropped frames a fight shows
// within five seconds take 10 to 11 screens at 1080p (all a 2-minute fight shows: 13), so
// a fight keeps its frames; and the loader's frames made ahead and not drawn yet.
constexpr std::size_t kTextureScreens = 12, kLoaderScreens = 2;
constexpr std::size_t kMinTextureBytes = 16u << 20, kMinLoaderBytes = 8u << 20;

Uint8 alphaByte(double alpha) {
  if (!std::isfinite(alpha) || alpha <= 0) return 0;
  return static_cast<Uint8>(std::lround(std::min(alpha, 1.0) * 255));
}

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

Color mixColor(Color a, Color b, double t) {
  auto lerp = [t](std::uint8_t x, std::uint8_t y) {
    return static_cast<std::uint8_t>(std::lround(x + (y - x) * t));
  };
  return {lerp(a.r, b.r), lerp(a.g, b.g), lerp(a.b, b.b)};
}

bool finite(std::initializer_list<double> v) {
  return std::all_of(v.begin(), v.end(), [](double x) { return std::isfinite(x); });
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

SdlRenderer::~SdlRenderer() {
  deviceReset();
}

void SdlRenderer::destroy(Texture& t) {
  if (t.tex) SDL_DestroyTexture(t.tex);
  t = {};
}

void SdlRenderer::freeArt() {
  for (auto& [key, s] : sprites_) destroy(s.t);
  sprites_.clear();
  spriteBytes_ = 0;
  for (FontTexture& f : fonts_) {
    destroy(f.t);
    f = {};
  }
}

void SdlRenderer::deviceReset() {
  for (Texture& t : targets_) destroy(t);
  freeArt();
  for (auto& [key, s] : standIns_) destroy(s.t);
  standIns_.clear();
  for (auto& [id, s] : snapshots_) destroy(s.t);
  snapshots_.clear();
  haveFinished_ = false;
}

SdlRenderer::Texture SdlRenderer::upload(const art::Image& img, bool bleed) {
  if (!r_ || img.empty() || img.rgba.size() < static_cast<std::size_t>(img.width) * img.height * 4)
    return {};
  if (!fits(img)) return {};
  art::Image copy;
  const art::Image* src = &img;
  if (bleed) {
    copy = img;
    bleedEdges(copy);
    src = &copy;
  }
  // RGBA32 names the byte order R, G, B, A in memory whatever the machine's endianness.
  SDL_Texture* tex = SDL_CreateTexture(r_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                       img.width, img.height);
  if (!tex) return {};
  SDL_UpdateTexture(tex, nullptr, src->rgba.data(), img.width * 4);
  SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
  return {tex, img.width, img.height};
}

bool SdlRenderer::ensureTargets(int w, int h) {
  if (targets_[0].tex && targets_[0].w == w && targets_[0].h == h) return true;
  for (Texture& t : targets_) destroy(t);
  haveFinished_ = false;
  for (Texture& t : targets_) {
    t.tex = SDL_CreateTexture(r_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!t.tex) {
      for (Texture& u : targets_) destroy(u);
      return false;  // draw straight to the window instead
    }
    t.w = w, t.h = h;
    SDL_SetTextureBlendMode(t.tex, SDL_BLENDMODE_NONE);
  }
  return true;
}

bool SdlRenderer::scaleDrifted(double ppu) const {
  const double now = std::clamp(box_.scale, kMinPpu, kMaxPpu);
  return std::fabs(ppu - now) > kRescaleDrift * now;
}

void SdlRenderer::begin(double width, double height, Color clear) {
  if (!r_) return;
  if (inPicture_) end();
  inPicture_ = true;
  ++picture_;
  int ow = 0, oh = 0;
  if (SDL_GetRendererOutputSize(r_, &ow, &oh) != 0 || ow < 1 || oh < 1) ow = oh = 1;
  const bool targets = ensureTargets(ow, oh);
  SDL_SetRenderTarget(r_, targets ? targets_[drawing_].tex : nullptr);
  box_ = fitLetterbox(ow, oh, width, height);
  if (artPpu_ == 0 || scaleDrifted(artPpu_)) {
    // Frames and fonts made for the old size go; the loader makes them again at the new one.
    freeArt();
    artPpu_ = std::clamp(box_.scale, kMinPpu, kMaxPpu);
    loader_->setScale(artPpu_);
    loader_->setFontScale(artPpu_);
  }
  SDL_RenderSetClipRect(r_, nullptr);
  SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(r_, 0, 0, 0, 255);
  SDL_RenderClear(r_);
  const SDL_Rect view{static_cast<int>(std::lround(box_.x)), static_cast<int>(std::lround(box_.y)),
                      static_cast<int>(std::lround(box_.w)), static_cast<int>(std::lround(box_.h))};
  SDL_SetRenderDrawColor(r_, clear.r, clear.g, clear.b, 255);
  SDL_RenderFillRect(r_, &view);
  // Nothing drawn past the virtual screen's edge shows in the bars.
  SDL_RenderSetClipRect(r_, &view);
  currentView_ = view;
}

const SdlRenderer::SpriteFrame* SdlRenderer::keep(std::map<std::uint64_t, SpriteFrame>& cache,
                                                  std::uint64_t key, const SpritePixels& p) {
  // Kept even when the upload fails, so a frame too big for the GPU is not tried every picture.
  SpriteFrame& s = cache[key];
  s.t = upload(*p.image, false);  // the loader has bled its edges already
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
  const auto listed = [](std::span<const art::SpriteId> list, art::SpriteId id) {
    return std::find(list.begin(), list.end(), id) != list.end();
  };
  std::vector<art::SpriteId> gone, added;
  for (art::SpriteId id : sceneSprites_) {
    if (!listed(sprites, id)) gone.push_back(id);
  }
  for (art::SpriteId id : sprites) {
    if (!listed(sceneSprites_, id)) added.push_back(id);
  }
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

void SdlRenderer::sprite(const SpriteDraw& d) {
  if (!inPicture_ || d.sprite == art::kNoSprite) return;
  const Uint8 alpha = alphaByte(d.alpha);
  if (alpha == 0 || !finite({d.x, d.y, d.xscale, d.yscale, d.rotation})) return;
  if (d.xscale == 0 || d.yscale == 0) return;
  const art::SpriteInfo& info = art::SpriteCatalog::instance().info(d.sprite);
  const int frames = std::max(1, info.frames);
  const int frame = ((d.frame % frames) + frames) % frames;
  const SpriteFrame* s = spriteFrame(d.sprite, frame);
  if (!s || !s->t.tex) return;
  // Output pixels per texture pixel, times the entity's own scale.
  const double kx = box_.scale / s->ppu * std::fabs(d.xscale);
  const double ky = box_.scale / s->ppu * std::fabs(d.yscale);
  const bool flipX = d.flip != (d.xscale < 0);
  const bool flipY = d.yscale < 0;
  const double dw = s->t.w * kx, dh = s->t.h * ky;
  const double ox = (info.originX * s->ppu - s->left) * kx;
  const double oy = (info.originY * s->ppu - s->top) * ky;
  const SDL_FPoint center{static_cast<float>(flipX ? dw - ox : ox),
                          static_cast<float>(flipY ? dh - oy : oy)};
  const SDL_FRect dst{static_cast<float>(box_.toPixelX(d.x) - center.x),
                      static_cast<float>(box_.toPixelY(d.y) - center.y), static_cast<float>(dw),
                      static_cast<float>(dh)};
  const int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
  SDL_SetTextureColorMod(s->t.tex, d.blend.r, d.blend.g, d.blend.b);
  SDL_SetTextureAlphaMod(s->t.tex, alpha);
  // Our angles turn counter-clockwise on screen; SDL's turn clockwise.
  SDL_RenderCopyExF(r_, s->t.tex, nullptr, &dst, -d.rotation, &center,
                    static_cast<SDL_RendererFlip>(flip));
}

const SdlRenderer::FontTexture* SdlRenderer::font(art::Font f) {
  const auto i = static_cast<std::size_t>(f);
  if (i >= fonts_.size()) return nullptr;
  FontTexture& ft = fonts_[i];
  if (ft.font) return &ft;
  ft.font = policy_ == ArtPolicy::waitForFull ? loader_->waitForFont(f) : loader_->font(f);
  if (!ft.font) return nullptr;  // not baked yet, or its face is missing
  ft.t = upload(*ft.font->image, false);
  return &ft;
}

void SdlRenderer::text(const TextDraw& d) {
  if (!inPicture_ || d.text.empty()) return;
  const Uint8 alpha = alphaByte(d.alpha);
  if (alpha == 0 || !finite({d.x, d.y, d.xscale, d.yscale})) return;
  const FontTexture* ft = font(d.font);
  if (!ft || !ft->t.tex) return;
  const art::FontAtlas& atlas = ft->font->atlas;
  const double k = box_.scale / std::max(atlas.pixelsPerUnit(), 1e-6);
  const double sx = k * std::fabs(d.xscale), sy = k * std::fabs(d.yscale);
  const double width = atlas.measure(d.text) * sx;
  double left = box_.toPixelX(d.x);
  if (d.align == HAlign::center) left -= width / 2;
  if (d.align == HAlign::right) left -= width;
  const double baseline = box_.toPixelY(d.y) + atlas.ascent() * sy;
  SDL_SetTextureColorMod(ft->t.tex, d.color.r, d.color.g, d.color.b);
  SDL_SetTextureAlphaMod(ft->t.tex, alpha);
  double pen = 0;
  char32_t prev = 0;
  for (const char32_t cp : art::decodeUtf8(d.text)) {
    if (prev) pen += atlas.kern(prev, cp);
    prev = cp;
    const art::Glyph& g = atlas.glyph(cp);
    if (g.aw > 0 && g.ah > 0) {
      const SDL_Rect src{g.ax, g.ay, g.aw, g.ah};
      const SDL_FRect dst{
          static_cast<float>(left + (pen + g.x0) * sx), static_cast<float>(baseline + g.y0 * sy),
          static_cast<float>((g.x1 - g.x0) * sx), static_cast<float>((g.y1 - g.y0) * sy)};
      SDL_RenderCopyF(r_, ft->t.tex, &src, &dst);
    }
    pen += g.advance;
  }
}

void SdlRenderer::fillRect(double x1, double y1, double x2, double y2, Color c, double alpha) {
  const Uint8 a = alphaByte(alpha);
  if (!inPicture_ || a == 0 || !finite({x1, y1, x2, y2})) return;
  const double l = box_.toPixelX(std::min(x1, x2)), t = box_.toPixelY(std::min(y1, y2));
  const double r = box_.toPixelX(std::max(x1, x2)), b = box_.toPixelY(std::max(y1, y2));
  const SDL_FRect rect{static_cast<float>(l), static_cast<float>(t), static_cast<float>(r - l),
                       static_cast<float>(b - t)};
  SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(r_, c.r, c.g, c.b, a);
  SDL_RenderFillRectF(r_, &rect);
}

void SdlRenderer::rect(double x1, double y1, double x2, double y2, Color c, double alpha) {
  fillRect(x1, y1, x2, y2, c, alpha);
}

void SdlRenderer::roundRect(double x1, double y1, double x2, double y2, double radius, Color c,
                            double alpha) {
  const Uint8 a = alphaByte(alpha);
  if (!inPicture_ || a == 0 || !finite({x1, y1, x2, y2, radius})) return;
  const double l = box_.toPixelX(std::min(x1, x2)), t = box_.toPixelY(std::min(y1, y2));
  const double r = box_.toPixelX(std::max(x1, x2)), b = box_.toPixelY(std::max(y1, y2));
  const double rad = std::min({radius * box_.scale, (r - l) / 2, (b - t) / 2});
  if (rad < 0.5) return fillRect(x1, y1, x2, y2, c, alpha);
  // A fan from the centre around the four corner arcs.
  const int steps = std::clamp(static_cast<int>(rad / 2), 3, 16);
  const SDL_Color col{c.r, c.g, c.b, a};
  std::vector<SDL_Vertex> v;
  v.reserve(4 * (steps + 1) + 1);
  v.push_back({{static_cast<float>((l + r) / 2), static_cast<float>((t + b) / 2)}, col, {0, 0}});
  const double cx[4] = {r - rad, l + rad, l + rad, r - rad};
  const double cy[4] = {b - rad, b - rad, t + rad, t + rad};
  for (int corner = 0; corner < 4; ++corner) {
    for (int i = 0; i <= steps; ++i) {
      const double ang = (corner + static_cast<double>(i) / steps) * std::numbers::pi / 2;
      v.push_back({{static_cast<float>(cx[corner] + rad * std::cos(ang)),
                    static_cast<float>(cy[corner] + rad * std::sin(ang))},
                   col,
                   {0, 0}});
    }
  }
  std::vector<int> idx;
  const int ring = static_cast<int>(v.size()) - 1;
  idx.reserve(static_cast<std::size_t>(ring) * 3);
  for (int i = 0; i < ring; ++i) idx.insert(idx.end(), {0, 1 + i, 1 + (i + 1) % ring});
  SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
  if (SDL_RenderGeometry(r_, nullptr, v.data(), static_cast<int>(v.size()), idx.data(),
                         static_cast<int>(idx.size())) != 0) {
    fillRect(x1, y1, x2, y2, c, alpha);
  }
}

void SdlRenderer::bar(double x1, double y1, double x2, double y2, double fraction, Color back,
                      Color empty, Color full) {
  const double f = std::isfinite(fraction) ? std::clamp(fraction, 0.0, 1.0) : 0.0;
  const double left = std::min(x1, x2), right = std::max(x1, x2);
  fillRect(left, y1, right, y2, back, 1);
  if (f > 0) fillRect(left, y1, left + (right - left) * f, y2, mixColor(empty, full, f), 1);
}

SnapshotId SdlRenderer::snapshot() {
  if (!r_ || !haveFinished_) return 0;
  const Texture& finished = targets_[drawing_ ^ 1];
  if (!finished.tex) return 0;
  Snapshot s;
  s.t.tex = SDL_CreateTexture(r_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, finished.w,
                              finished.h);
  if (!s.t.tex) return 0;
  s.t.w = finished.w, s.t.h = finished.h;
  s.view = finishedView_;
  SDL_Texture* previous = SDL_GetRenderTarget(r_);
  SDL_SetRenderTarget(r_, s.t.tex);
  SDL_RenderCopy(r_, finished.tex, nullptr, nullptr);
  SDL_SetRenderTarget(r_, previous);
  // Changing the target drops the clip; a picture in progress keeps its own.
  if (inPicture_) SDL_RenderSetClipRect(r_, &currentView_);
  SDL_SetTextureBlendMode(s.t.tex, SDL_BLENDMODE_BLEND);
  const SnapshotId id = nextSnapshot_++;
  snapshots_[id] = s;
  return id;
}

void SdlRenderer::drawSnapshot(SnapshotId id, double x1, double y1, double x2, double y2,
                               double alpha) {
  const auto it = snapshots_.find(id);
  const Uint8 a = alphaByte(alpha);
  if (!inPicture_ || it == snapshots_.end() || a == 0 || !finite({x1, y1, x2, y2})) return;
  const double l = box_.toPixelX(std::min(x1, x2)), t = box_.toPixelY(std::min(y1, y2));
  const double r = box_.toPixelX(std::max(x1, x2)), b = box_.toPixelY(std::max(y1, y2));
  const SDL_FRect dst{static_cast<float>(l), static_cast<float>(t), static_cast<float>(r - l),
                      static_cast<float>(b - t)};
  SDL_SetTextureAlphaMod(it->second.t.tex, a);
  SDL_RenderCopyF(r_, it->second.t.tex, &it->second.view, &dst);
}

void SdlRenderer::freeSnapshot(SnapshotId id) {
  const auto it = snapshots_.find(id);
  if (it == snapshots_.end()) return;
  destroy(it->second.t);
  snapshots_.erase(it);
}

void SdlRenderer::end() {
  if (!r_ || !inPicture_) return;
  inPicture_ = false;
  SDL_RenderSetClipRect(r_, nullptr);
  if (targets_[drawing_].tex) {
    SDL_SetRenderTarget(r_, nullptr);
    SDL_SetRenderDrawColor(r_, 0, 0, 0, 255);
    SDL_RenderClear(r_);
    SDL_RenderCopy(r_, targets_[drawing_].tex, nullptr, nullptr);
    haveFinished_ = true;
    finishedView_ = currentView_;
    drawing_ ^= 1;
  }
  SDL_RenderPresent(r_);
}

}  // namespace hop::platform
