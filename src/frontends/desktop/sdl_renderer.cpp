/*
 * Draws the game's pictures through SDL. begin chooses a target and fits the virtual screen into
 * the output, the drawing calls convert virtual units to pixels through box_, and end shows the
 * result; drawing outside that pair does nothing. Two output-sized targets take turns, so the last
 * finished picture is still there for snapshot while the next is drawn. Art is made for the
 * current scale and dropped when that scale drifts too far.
 */
#include "frontends/desktop/sdl_renderer.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace hop::platform {

namespace {

constexpr double kRescaleDrift = 0.15;            // re-rasterise past this change
constexpr double kMinPpu = 0.05, kMaxPpu = 16.0;  // the catalog's own limits
// Rounds to the nearest byte, so 0.5 gives 128. NaN and infinity give 0, which the callers take as
// nothing to draw.
Uint8 alphaByte(double alpha) {
  if (!std::isfinite(alpha) || alpha <= 0) return 0;
  return static_cast<Uint8>(std::lround(std::min(alpha, 1.0) * 255));
}

// `t` must lie within 0 to 1 for the result to fit a byte; bar clamps it first. From 100 to 200 at
// 0.25 gives 125.
Color mixColor(Color a, Color b, double t) {
  auto lerp = [t](std::uint8_t x, std::uint8_t y) {
    return static_cast<std::uint8_t>(std::lround(x + (y - x) * t));
  };
  return {lerp(a.r, b.r), lerp(a.g, b.g), lerp(a.b, b.b)};
}

bool finite(std::initializer_list<double> v) {
  return std::all_of(v.begin(), v.end(), [](double x) { return std::isfinite(x); });
}

}  // namespace

SdlRenderer::~SdlRenderer() {
  // The textures belong to the SDL renderer, so this object must be destroyed before it.
  deviceReset();
}

void SdlRenderer::destroy(Texture& t) {
  if (t.tex) SDL_DestroyTexture(t.tex);
  // Clearing the entry marks it empty, so destroying it again does nothing.
  t = {};
}

// The finished picture goes too, so snapshot returns 0 until another is completed. Snapshot ids
// the game still holds become unknown, and drawSnapshot ignores them.
void SdlRenderer::deviceReset() {
  for (Texture& t : targets_) destroy(t);
  freeArt();
  for (auto& [key, s] : standIns_) destroy(s.t);
  standIns_.clear();
  for (auto& [id, s] : snapshots_) destroy(s.t);
  snapshots_.clear();
  haveFinished_ = false;
}

// Gives back an empty Texture when the image has fewer than width * height * 4 bytes, does not
// fit, or SDL cannot create it; callers must check `tex`.
SdlRenderer::Texture SdlRenderer::upload(const art::Image& img) {
  if (!r_ || img.empty() || img.rgba.size() < static_cast<std::size_t>(img.width) * img.height * 4)
    return {};
  if (!fits(img)) return {};
  // RGBA32 names the byte order R, G, B, A in memory whatever the machine's endianness.
  SDL_Texture* tex = SDL_CreateTexture(r_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                       img.width, img.height);
  if (!tex) return {};
  SDL_UpdateTexture(tex, nullptr, img.rgba.data(), img.width * 4);
  SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
  return {tex, img.width, img.height};
}

bool SdlRenderer::ensureTargets(int w, int h) {
  // The two targets are made together at one size, so the first answers for both.
  if (targets_[0].tex && targets_[0].w == w && targets_[0].h == h) return true;
  for (Texture& t : targets_) destroy(t);
  // The finished picture was in one of the targets just destroyed.
  haveFinished_ = false;
  for (Texture& t : targets_) {
    t.tex = SDL_CreateTexture(r_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!t.tex) {
      // It is both or neither, because end switches from one to the other after each picture.
      for (Texture& u : targets_) destroy(u);
      return false;  // draw straight to the window instead
    }
    t.w = w, t.h = h;
    // Without blending, the copy in end replaces the window's pixels whatever alpha the target
    // holds.
    SDL_SetTextureBlendMode(t.tex, SDL_BLENDMODE_NONE);
  }
  return true;
}

// The current scale is clamped just as artPpu_ was. Otherwise a scale of 20 against art capped at
// 16 would count as drift in every picture, and the art would be thrown away each time. At a scale
// of 2, art made at 1.8 is kept and art made at 1.6 is not.
bool SdlRenderer::scaleDrifted(double ppu) const {
  const double now = std::clamp(box_.scale, kMinPpu, kMaxPpu);
  return std::fabs(ppu - now) > kRescaleDrift * now;
}

void SdlRenderer::begin(double width, double height, Color clear) {
  if (!r_) return;
  // A picture left open is finished and shown before the new one starts.
  if (inPicture_) end();
  inPicture_ = true;
  ++picture_;
  int ow = 0, oh = 0;
  // An unreadable size becomes 1 by 1, so neither the targets nor the letterbox get a zero.
  if (SDL_GetRendererOutputSize(r_, &ow, &oh) != 0 || ow < 1 || oh < 1) ow = oh = 1;
  const bool targets = ensureTargets(ow, oh);
  SDL_SetRenderTarget(r_, targets ? targets_[drawing_].tex : nullptr);
  box_ = fitLetterbox(ow, oh, width, height);
  // Zero means no scale has been set yet. This check has to follow the letterbox fit, since
  // scaleDrifted reads box_.
  if (artPpu_ == 0 || scaleDrifted(artPpu_)) {
    // Frames and fonts made for the old size go; the loader makes them again at the new one.
    freeArt();
    artPpu_ = std::clamp(box_.scale, kMinPpu, kMaxPpu);
    loader_->setScale(artPpu_);
    loader_->setFontScale(artPpu_);
  }
  // The old clip is lifted first, as it could cut off a larger view. Black then covers the whole
  // output, which makes the bars, and the clear colour fills only the view.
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
  // snapshot uses this to restore the clip, and end keeps it as the finished picture's view.
  currentView_ = view;
}

void SdlRenderer::sprite(const SpriteDraw& d) {
  if (!inPicture_ || d.sprite == art::kNoSprite) return;
  const Uint8 alpha = alphaByte(d.alpha);
  if (alpha == 0 || !finite({d.x, d.y, d.xscale, d.yscale, d.rotation})) return;
  if (d.xscale == 0 || d.yscale == 0) return;
  const art::SpriteInfo& info = art::SpriteCatalog::instance().info(d.sprite);
  const int frames = std::max(1, info.frames);
  // The remainder of a negative number is negative in C++, so it is shifted back into range: frame
  // -1 of 4 becomes 3.
  const int frame = ((d.frame % frames) + frames) % frames;
  const SpriteFrame* s = spriteFrame(d.sprite, frame);
  if (!s || !s->t.tex) return;
  // Output pixels per texture pixel, times the entity's own scale.
  const double kx = box_.scale / s->ppu * std::fabs(d.xscale);
  const double ky = box_.scale / s->ppu * std::fabs(d.yscale);
  // A negative xscale mirrors the sprite, so together with d.flip the two cancel out. The sizes
  // use the absolute scales.
  const bool flipX = d.flip != (d.xscale < 0);
  const bool flipY = d.yscale < 0;
  const double dw = s->t.w * kx, dh = s->t.h * ky;
  // The origin is turned into texture pixels, less the frame's own offset: an origin of 10 at 2
  // pixels per unit with a left of 4 gives 16, which kx then scales to the output.
  const double ox = (info.originX * s->ppu - s->left) * kx;
  const double oy = (info.originY * s->ppu - s->top) * ky;
  // SDL mirrors within the rectangle, so the pivot must be mirrored as well. With dw = 40 and ox =
  // 10 the flipped pivot is at 30, which keeps the origin on d.x.
  const SDL_FPoint center{static_cast<float>(flipX ? dw - ox : ox),
                          static_cast<float>(flipY ? dh - oy : oy)};
  const SDL_FRect dst{static_cast<float>(box_.toPixelX(d.x) - center.x),
                      static_cast<float>(box_.toPixelY(d.y) - center.y), static_cast<float>(dw),
                      static_cast<float>(dh)};
  const int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
  // Colour and alpha stay on the texture after a draw, so both are set each time.
  SDL_SetTextureColorMod(s->t.tex, d.blend.r, d.blend.g, d.blend.b);
  SDL_SetTextureAlphaMod(s->t.tex, alpha);
  // Our angles turn counter-clockwise on screen; SDL's turn clockwise.
  SDL_RenderCopyExF(r_, s->t.tex, nullptr, &dst, -d.rotation, &center,
                    static_cast<SDL_RendererFlip>(flip));
}

void SdlRenderer::text(const TextDraw& d) {
  if (!inPicture_ || d.text.empty()) return;
  const Uint8 alpha = alphaByte(d.alpha);
  if (alpha == 0 || !finite({d.x, d.y, d.xscale, d.yscale})) return;
  const FontTexture* ft = font(d.font);
  if (!ft || !ft->t.tex) return;
  const art::FontAtlas& atlas = ft->font->atlas;
  // Output pixels per atlas pixel. The small floor prevents a division by zero.
  const double k = box_.scale / std::max(atlas.pixelsPerUnit(), 1e-6);
  const double sx = k * std::fabs(d.xscale), sy = k * std::fabs(d.yscale);
  const double width = atlas.measure(d.text) * sx;
  double left = box_.toPixelX(d.x);
  if (d.align == HAlign::center) left -= width / 2;
  if (d.align == HAlign::right) left -= width;
  // d.y is the top of the line, and the glyphs hang from a baseline one ascent below it.
  const double baseline = box_.toPixelY(d.y) + atlas.ascent() * sy;
  SDL_SetTextureColorMod(ft->t.tex, d.color.r, d.color.g, d.color.b);
  SDL_SetTextureAlphaMod(ft->t.tex, alpha);
  double pen = 0;
  char32_t prev = 0;
  for (const char32_t cp : art::decodeUtf8(d.text)) {
    // Kerning belongs to a pair, so the first character has none.
    if (prev) pen += atlas.kern(prev, cp);
    prev = cp;
    const art::Glyph& g = atlas.glyph(cp);
    // A glyph without a picture, such as a space, draws nothing but still moves the pen.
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

// The corners may come in any order; they are sorted before conversion, so the size is never
// negative.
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
  // The radius stops at half the shorter side, or the arcs would overlap. A radius of 20 at scale
  // 2 in a box of 60 by 30 pixels becomes 15.
  const double rad = std::min({radius * box_.scale, (r - l) / 2, (b - t) / 2});
  // A curve under half a pixel would not show. Zero and negative radii end up here too.
  if (rad < 0.5) return fillRect(x1, y1, x2, y2, c, alpha);
  // A fan from the centre around the four corner arcs.
  const int steps = std::clamp(static_cast<int>(rad / 2), 3, 16);
  const SDL_Color col{c.r, c.g, c.b, a};
  std::vector<SDL_Vertex> v;
  v.reserve(4 * (steps + 1) + 1);
  v.push_back({{static_cast<float>((l + r) / 2), static_cast<float>((t + b) / 2)}, col, {0, 0}});
  // Arc centres in order of growing angle with y pointing down: bottom right, bottom left, top
  // left, top right. Corner 1 at its midpoint is thus at 135 degrees.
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
  // Vertex 0 is the centre and the ring starts at 1. The modulus closes the fan: with a ring of
  // 16, the last triangle is {0, 16, 1}.
  for (int i = 0; i < ring; ++i) idx.insert(idx.end(), {0, 1 + i, 1 + (i + 1) % ring});
  SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
  if (SDL_RenderGeometry(r_, nullptr, v.data(), static_cast<int>(v.size()), idx.data(),
                         static_cast<int>(idx.size())) != 0) {
    // If SDL cannot draw the fan, a rectangle with square corners takes its place.
    fillRect(x1, y1, x2, y2, c, alpha);
  }
}

void SdlRenderer::bar(double x1, double y1, double x2, double y2, double fraction, Color back,
                      Color empty, Color full) {
  const double f = std::isfinite(fraction) ? std::clamp(fraction, 0.0, 1.0) : 0.0;
  const double left = std::min(x1, x2), right = std::max(x1, x2);
  fillRect(left, y1, right, y2, back, 1);
  // Length and colour both follow the fraction: at 0.25, a bar from 0 to 200 is filled up to 50,
  // in a colour a quarter of the way from `empty` to `full`.
  if (f > 0) fillRect(left, y1, left + (right - left) * f, y2, mixColor(empty, full, f), 1);
}

// Copies the last finished picture, not the one in progress, so it can be called between begin and
// end. It returns 0 when there is none, as before the first end or just after the targets were
// remade.
SnapshotId SdlRenderer::snapshot() {
  if (!r_ || !haveFinished_) return 0;
  const Texture& finished = targets_[drawing_ ^ 1];
  if (!finished.tex) return 0;
  Snapshot s;
  s.t.tex = SDL_CreateTexture(r_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, finished.w,
                              finished.h);
  if (!s.t.tex) return 0;
  s.t.w = finished.w, s.t.h = finished.h;
  // The view travels with the copy, so that drawSnapshot can leave the bars out even if the window
  // has changed size since.
  s.view = finishedView_;
  SDL_Texture* previous = SDL_GetRenderTarget(r_);
  SDL_SetRenderTarget(r_, s.t.tex);
  SDL_RenderCopy(r_, finished.tex, nullptr, nullptr);
  SDL_SetRenderTarget(r_, previous);
  // Changing the target drops the clip; a picture in progress keeps its own.
  if (inPicture_) SDL_RenderSetClipRect(r_, &currentView_);
  // Blending lets the alpha set in drawSnapshot take effect.
  SDL_SetTextureBlendMode(s.t.tex, SDL_BLENDMODE_BLEND);
  const SnapshotId id = nextSnapshot_++;
  snapshots_[id] = s;
  return id;
}

void SdlRenderer::drawSnapshot(SnapshotId id, double x1, double y1, double x2, double y2,
                               double alpha) {
  const auto it = snapshots_.find(id);
  const Uint8 a = alphaByte(alpha);
  // An id that was freed or lost in a device reset draws nothing.
  if (!inPicture_ || it == snapshots_.end() || a == 0 || !finite({x1, y1, x2, y2})) return;
  const double l = box_.toPixelX(std::min(x1, x2)), t = box_.toPixelY(std::min(y1, y2));
  const double r = box_.toPixelX(std::max(x1, x2)), b = box_.toPixelY(std::max(y1, y2));
  const SDL_FRect dst{static_cast<float>(l), static_cast<float>(t), static_cast<float>(r - l),
                      static_cast<float>(b - t)};
  SDL_SetTextureAlphaMod(it->second.t.tex, a);
  // Only the part inside the letterbox is stretched over the rectangle.
  SDL_RenderCopyF(r_, it->second.t.tex, &it->second.view, &dst);
}

void SdlRenderer::freeSnapshot(SnapshotId id) {
  const auto it = snapshots_.find(id);
  // Unknown ids are ignored, so freeing one twice does no harm.
  if (it == snapshots_.end()) return;
  destroy(it->second.t);
  snapshots_.erase(it);
}

void SdlRenderer::end() {
  if (!r_ || !inPicture_) return;
  inPicture_ = false;
  // The clip would otherwise keep the copy out of the bars.
  SDL_RenderSetClipRect(r_, nullptr);
  // Without a target the picture is already in the window, and nothing is kept for snapshot.
  if (targets_[drawing_].tex) {
    SDL_SetRenderTarget(r_, nullptr);
    SDL_SetRenderDrawColor(r_, 0, 0, 0, 255);
    SDL_RenderClear(r_);
    SDL_RenderCopy(r_, targets_[drawing_].tex, nullptr, nullptr);
    haveFinished_ = true;
    finishedView_ = currentView_;
    // The next picture goes to the other target, which leaves this one whole for snapshot.
    drawing_ ^= 1;
  }
  SDL_RenderPresent(r_);
}

}  // namespace hop::platform
