#include "frontends/web/canvas_renderer.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "frontends/web/canvas_bridge.hpp"
#include "frontends/web/text_image.hpp"
#include "platform/scene_sprite_change.hpp"

namespace hop::platform {

namespace {

// Drawing commands, each a code followed by its numbers (web/js/canvas.js reads them):
//   image:    picture, source x y w h, transform a b c d e f, alpha, tint
//   fill:     x y w h, colour, alpha
//   round:    left top right bottom, radius, colour, alpha
//   snapshot: snapshot, destination x y w h, alpha
// Positions are canvas pixels; colours are packed 0xRRGGBB.
enum Op : int { kImage = 1, kFill = 2, kRound = 3, kSnapshot = 4 };

constexpr double kRescaleDrift = 0.15;  // re-rasterise past this change of scale
// Sprite pictures kept, in screens of the canvas's pixels (the cropped frames a fight shows
// within a few seconds), within these bounds; and the loader's frames made ahead.
constexpr std::size_t kSpriteScreens = 10;
constexpr std::size_t kMinSpriteBytes = 48u << 20, kMaxSpriteBytes = 160u << 20;
constexpr std::size_t kLoaderBytes = 24u << 20;
constexpr std::size_t kTextBudget = 16u << 20;  // bytes of text pictures kept
constexpr std::size_t kMaxTextLines = 600;
constexpr double kMinPpu = 0.05, kMaxPpu = 16.0;  // the catalog's own limits
constexpr double kMaxSide = 4096;                 // phones refuse larger canvases
constexpr std::size_t kMaxSnapshots = 8;

bool finite(std::initializer_list<double> v) {
  return std::all_of(v.begin(), v.end(), [](double x) { return std::isfinite(x); });
}

double packed(Color c) {
  return c.r * 65536.0 + c.g * 256.0 + c.b;
}

double opacity(double alpha) {
  return std::isfinite(alpha) ? std::clamp(alpha, 0.0, 1.0) : 0;
}

// cos and sin of a turn in degrees, exact at quarter turns so those stay 1:1 copies.
std::pair<double, double> cosSin(double degrees) {
  double turn = std::fmod(degrees, 360.0);
  if (turn < 0) turn += 360;
  const double quarters = turn / 90;
  if (std::abs(quarters - std::round(quarters)) < 1e-9) {
    static constexpr double kCos[] = {1, 0, -1, 0}, kSin[] = {0, 1, 0, -1};
    return {kCos[static_cast<std::size_t>(std::lround(quarters)) % 4],
            kSin[static_cast<std::size_t>(std::lround(quarters)) % 4]};
  }
  const double rad = turn * std::numbers::pi / 180;
  return {std::cos(rad), std::sin(rad)};
}

std::uint8_t mixByte(std::uint8_t a, std::uint8_t b, double t) {
  return static_cast<std::uint8_t>(std::lround(a + (b - a) * t));
}

std::size_t bytesOf(int w, int h) {
  return static_cast<std::size_t>(w) * h * 4;
}

std::uint64_t keyOf(art::SpriteId id, int frame) {
  return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(id)) << 32) |
         static_cast<std::uint32_t>(frame);
}

}  // namespace

CanvasRenderer::CanvasRenderer()
    : loader_(std::make_unique<SpriteLoader>(
          SpriteLoader::Options{1, {}, 0.5, kLoaderBytes, true, static_cast<int>(kMaxSide)})) {}

CanvasRenderer::~CanvasRenderer() {
  for (auto& [key, s] : sprites_) release(s.p);
  for (auto& [key, s] : standIns_) release(s.p);
  for (auto& [key, t] : texts_) release(t.p);
  for (SnapshotId id : snapshots_) hop_canvas_free_snapshot(id);
}

void CanvasRenderer::setOutputSize(int width, int height) {
  outW_ = std::max(1, width);
  outH_ = std::max(1, height);
  spriteBudget_ =
      std::clamp(kSpriteScreens * bytesOf(outW_, outH_), kMinSpriteBytes, kMaxSpriteBytes);
}

void CanvasRenderer::makeArt(double milliseconds) {
  if (!loader_->threaded()) loader_->makeFor(milliseconds);
}

int CanvasRenderer::upload(const art::Image& img) {
  if (img.empty() || img.rgba.size() < bytesOf(img.width, img.height)) return 0;
  const int id = nextPicture_++;
  hop_canvas_upload(id, img.rgba.data(), img.width, img.height);
  return id;
}

void CanvasRenderer::release(Picture& p) {
  if (p.id) hop_canvas_free(p.id);
  p = {};
}

double CanvasRenderer::pixelsPerUnit() const {
  return std::clamp(box_.scale, kMinPpu, kMaxPpu);
}

bool CanvasRenderer::scaleDrifted(double ppu) const {
  const double now = pixelsPerUnit();
  return std::fabs(ppu - now) > kRescaleDrift * now;
}

void CanvasRenderer::begin(double width, double height, Color clear) {
  if (inPicture_) end();
  inPicture_ = true;
  ++picture_;
  box_ = fitLetterbox(outW_, outH_, width, height);
  if (artPpu_ == 0 || scaleDrifted(artPpu_)) {
    // Pictures made for the old size go; the loader makes them again at the new one.
    freeSprites();
    freeTexts();
    fonts_.assign(fonts_.size(), nullptr);
    artPpu_ = pixelsPerUnit();
    loader_->setScale(artPpu_);
    loader_->setFontScale(artPpu_);
  }
  view_ = {std::round(box_.x), std::round(box_.y), std::round(box_.w), std::round(box_.h)};
  clear_ = clear;
  ops_.clear();
}

const CanvasRenderer::SpriteFrame* CanvasRenderer::keep(std::map<std::uint64_t, SpriteFrame>& cache,
                                                        std::uint64_t key, const SpritePixels& p) {
  // Kept even when the upload fails, so a failed frame is not tried every picture.
  SpriteFrame& s = cache[key];
  s.p.id = upload(*p.image);
  if (s.p.id) s.p.w = p.image->width, s.p.h = p.image->height;
  s.ppu = p.ppu;
  s.left = p.left, s.top = p.top;
  s.p.used = picture_;
  if (&cache == &sprites_) spriteBytes_ += bytesOf(s.p.w, s.p.h);
  return &s;
}

const CanvasRenderer::SpriteFrame* CanvasRenderer::spriteFrame(art::SpriteId id, int frame) {
  const std::uint64_t key = keyOf(id, frame);
  if (const auto it = sprites_.find(key); it != sprites_.end()) {
    it->second.p.used = picture_;
    return &it->second;
  }
  const SpritePixels p = loader_->get(id, frame);
  if (!p.image) return nullptr;  // not even a stand-in yet
  if (p.full) {
    const SpriteFrame* s = keep(sprites_, key, p);
    loader_->handOver(id, frame);  // the page's picture is the only copy kept
    return s;
  }
  if (const auto it = standIns_.find(keyOf(id, 0)); it != standIns_.end()) return &it->second;
  return keep(standIns_, keyOf(id, 0), p);
}

void CanvasRenderer::forget(std::map<std::uint64_t, SpriteFrame>::iterator it) {
  spriteBytes_ -= bytesOf(it->second.p.w, it->second.p.h);
  release(it->second.p);
  sprites_.erase(it);
}

void CanvasRenderer::freeSprites() {
  while (!sprites_.empty()) forget(sprites_.begin());
}

void CanvasRenderer::freeTexts() {
  for (auto& [key, t] : texts_) release(t.p);
  texts_.clear();
  textBytes_ = 0;
}

void CanvasRenderer::prepareSprites(std::span<const art::SpriteId> sprites) {
  const auto [gone, added] = sceneSpriteChange(sceneSprites_, sprites);
  // What both scenes show keeps its pictures; what only the old one showed goes.
  for (art::SpriteId id : gone) {
    auto it = sprites_.lower_bound(keyOf(id, 0));
    while (it != sprites_.end() && (it->first >> 32) == static_cast<std::uint32_t>(id)) {
      forget(it++);
    }
  }
  loader_->release(gone);
  loader_->request(added);
  sceneSprites_.assign(sprites.begin(), sprites.end());
}

void CanvasRenderer::pushImage(const Picture& p, const double (&m)[6], double alpha, Color tint) {
  // A picture drawn at its own size lands on whole pixels: a plain copy, sharper and cheaper
  // than filtering it half a pixel over.
  const bool unscaled = m[1] == 0 && m[2] == 0 && std::fabs(std::fabs(m[0]) - 1) < 1e-9 &&
                        std::fabs(std::fabs(m[3]) - 1) < 1e-9;
  const double e = unscaled ? std::round(m[4]) : m[4], f = unscaled ? std::round(m[5]) : m[5];
  ops_.insert(ops_.end(), {static_cast<double>(kImage), static_cast<double>(p.id), 0, 0,
                           static_cast<double>(p.w), static_cast<double>(p.h), m[0], m[1], m[2],
                           m[3], e, f, opacity(alpha), packed(tint)});
}

void CanvasRenderer::sprite(const SpriteDraw& d) {
  if (!inPicture_ || d.sprite == art::kNoSprite || !(d.alpha > 0)) return;
  if (!finite({d.x, d.y, d.xscale, d.yscale, d.rotation}) || d.xscale == 0 || d.yscale == 0) {
    return;
  }
  const art::SpriteCatalog& catalog = art::SpriteCatalog::instance();
  const art::SpriteId id = d.sprite >= 0 && d.sprite < catalog.count() ? d.sprite : 0;
  const art::SpriteInfo& info = catalog.info(id);
  const int frames = std::max(1, info.frames);
  const SpriteFrame* s = spriteFrame(id, ((d.frame % frames) + frames) % frames);
  if (!s || !s->p.id) return;
  const auto [c, sn] = cosSin(d.rotation);
  // Picture pixels -> units about the origin (mirrored, scaled), turned counter-clockwise on
  // a y-down screen, then placed at the origin's pixel.
  const double sx = (d.flip ? -d.xscale : d.xscale) / s->ppu * box_.scale;
  const double sy = d.yscale / s->ppu * box_.scale;
  const double a = c * sx, b = -sn * sx, cc = sn * sy, dd = c * sy;
  const double ox = info.originX * s->ppu - s->left, oy = info.originY * s->ppu - s->top;
  const double m[6] = {
      a, b, cc, dd, box_.toPixelX(d.x) - a * ox - cc * oy, box_.toPixelY(d.y) - b * ox - dd * oy};
  pushImage(s->p, m, d.alpha, d.blend);
}

const FontPixels* CanvasRenderer::font(art::Font f) {
  FontSlot& slot = fonts_[std::min(static_cast<std::size_t>(f), fonts_.size() - 1)];
  if (!slot) slot = loader_->font(f);  // null until baked: the text waits a picture or two
  return slot.get();
}

const CanvasRenderer::TextLine* CanvasRenderer::textLine(art::Font f, const FontPixels& font,
                                                         std::string_view text, Color c) {
  std::string key;
  key.reserve(text.size() + 4);
  key += static_cast<char>(f);
  key += static_cast<char>(c.r), key += static_cast<char>(c.g), key += static_cast<char>(c.b);
  key += text;
  auto it = texts_.find(key);
  if (it == texts_.end()) {
    TextImage img = paintText(font.atlas, text, c);
    TextLine line;
    line.left = img.left, line.top = img.top, line.advance = img.advance;
    line.p.id = upload(img.image);
    if (line.p.id) line.p.w = img.image.width, line.p.h = img.image.height;
    textBytes_ += bytesOf(line.p.w, line.p.h);
    it = texts_.emplace(std::move(key), line).first;
  }
  it->second.p.used = picture_;
  return &it->second;
}

void CanvasRenderer::text(const TextDraw& d) {
  if (!inPicture_ || d.text.empty() || !(d.alpha > 0) || !finite({d.x, d.y, d.xscale, d.yscale}))
    return;
  const FontPixels* f = font(d.font);
  if (!f) return;
  const TextLine* line = textLine(d.font, *f, d.text, d.color);
  if (!line->p.id) return;
  const double k = box_.scale / std::max(f->atlas.pixelsPerUnit(), 1e-6);
  const double sx = k * std::fabs(d.xscale), sy = k * std::fabs(d.yscale);
  double left = box_.toPixelX(d.x);
  if (d.align == HAlign::center) left -= line->advance * sx / 2;
  if (d.align == HAlign::right) left -= line->advance * sx;
  const double m[6] = {sx, 0, 0, sy, left + line->left * sx, box_.toPixelY(d.y) + line->top * sy};
  pushImage(line->p, m, d.alpha, {255, 255, 255});
}

void CanvasRenderer::pushFill(double l, double t, double r, double b, Color c, double alpha) {
  if (!inPicture_ || !(alpha > 0) || !finite({l, t, r, b})) return;
  if (r < l) std::swap(l, r);
  if (b < t) std::swap(t, b);
  ops_.insert(ops_.end(),
              {static_cast<double>(kFill), l, t, r - l, b - t, packed(c), opacity(alpha)});
}

void CanvasRenderer::rect(double x1, double y1, double x2, double y2, Color c, double alpha) {
  pushFill(box_.toPixelX(x1), box_.toPixelY(y1), box_.toPixelX(x2), box_.toPixelY(y2), c, alpha);
}

void CanvasRenderer::roundRect(double x1, double y1, double x2, double y2, double radius, Color c,
                               double alpha) {
  if (!inPicture_ || !(alpha > 0) || !finite({x1, y1, x2, y2, radius})) return;
  const double l = box_.toPixelX(std::min(x1, x2)), t = box_.toPixelY(std::min(y1, y2));
  const double r = box_.toPixelX(std::max(x1, x2)), b = box_.toPixelY(std::max(y1, y2));
  const double rad = std::clamp(radius * box_.scale, 0.0, std::min(r - l, b - t) / 2);
  ops_.insert(ops_.end(),
              {static_cast<double>(kRound), l, t, r, b, rad, packed(c), opacity(alpha)});
}

void CanvasRenderer::bar(double x1, double y1, double x2, double y2, double fraction, Color back,
                         Color empty, Color full) {
  if (!finite({x1, y1, x2, y2})) return;
  const double f = std::isfinite(fraction) ? std::clamp(fraction, 0.0, 1.0) : 0.0;
  const double left = std::min(x1, x2), right = std::max(x1, x2);
  const double top = std::min(y1, y2), bottom = std::max(y1, y2);
  rect(left, top, right, bottom, back, 1);
  const Color fill{mixByte(empty.r, full.r, f), mixByte(empty.g, full.g, f),
                   mixByte(empty.b, full.b, f)};
  if (f > 0) rect(left, top, left + (right - left) * f, bottom, fill, 1);
  // A thin black border, as the software renderer draws it.
  const double l = box_.toPixelX(left), t = box_.toPixelY(top);
  const double r = box_.toPixelX(right), b = box_.toPixelY(bottom);
  const double w = std::max(1.0, std::round(box_.scale * 0.3));
  const Color black{0, 0, 0};
  pushFill(l, t, r, t + w, black, 1);
  pushFill(l, b - w, r, b, black, 1);
  pushFill(l, t, l + w, b, black, 1);
  pushFill(r - w, t, r, b, black, 1);
}

SnapshotId CanvasRenderer::snapshot() {
  if (!haveFinished_) return 0;
  // A caller that never frees its snapshots loses the oldest rather than all the memory.
  if (snapshots_.size() >= kMaxSnapshots) freeSnapshot(*snapshots_.begin());
  const SnapshotId id = nextSnapshot_++;
  const Box& v = finishedView_;
  hop_canvas_snapshot(id, v.x, v.y, v.w, v.h);
  snapshots_.insert(id);
  return id;
}

void CanvasRenderer::drawSnapshot(SnapshotId id, double x1, double y1, double x2, double y2,
                                  double alpha) {
  if (!inPicture_ || !snapshots_.count(id) || !(alpha > 0) || !finite({x1, y1, x2, y2})) return;
  const double l = box_.toPixelX(x1), t = box_.toPixelY(y1);
  const double r = box_.toPixelX(x2), b = box_.toPixelY(y2);
  ops_.insert(ops_.end(), {static_cast<double>(kSnapshot), static_cast<double>(id), l, t, r - l,
                           b - t, opacity(alpha)});
}

void CanvasRenderer::freeSnapshot(SnapshotId id) {
  if (snapshots_.erase(id)) hop_canvas_free_snapshot(id);
}

void CanvasRenderer::trimCaches() {
  // Drops the pictures drawn longest ago; the ones in this picture stay.
  if (spriteBytes_ > spriteBudget_) {
    std::vector<std::pair<std::uint64_t, std::uint64_t>> byAge;  // used, key
    for (const auto& [key, s] : sprites_) {
      if (s.p.used < picture_) byAge.emplace_back(s.p.used, key);
    }
    std::sort(byAge.begin(), byAge.end());
    for (const auto& [used, key] : byAge) {
      if (spriteBytes_ <= spriteBudget_ * 3 / 4) break;
      forget(sprites_.find(key));
    }
  }
  if (textBytes_ > kTextBudget || texts_.size() > kMaxTextLines) {
    for (auto it = texts_.begin(); it != texts_.end();) {
      if (it->second.p.used == picture_) {
        ++it;
        continue;
      }
      textBytes_ -= bytesOf(it->second.p.w, it->second.p.h);
      release(it->second.p);
      it = texts_.erase(it);
    }
  }
}

void CanvasRenderer::end() {
  if (!inPicture_) return;
  inPicture_ = false;
  hop_canvas_flush(ops_.data(), static_cast<int>(ops_.size()), static_cast<int>(packed(clear_)),
                   view_.x, view_.y, view_.w, view_.h);
  ops_.clear();
  finishedView_ = view_;
  haveFinished_ = true;
  trimCaches();
}

}  // namespace hop::platform
