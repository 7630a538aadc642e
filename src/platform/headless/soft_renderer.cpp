/*
 * Drawing calls become raster ops in output pixels, and the picture is painted later from that
 * list. begin() sets the view and empties the list; sprite(), text(), rect() and the others append
 * to ops_; end() fills in the sprite frames still awaited, has the pool paint canvas_ band by band
 * and swaps it with finished_. Snapshots are copied from finished_, so they show the last ended
 * picture and not the one being recorded. Since scale_ and the offsets are applied while
 * recording, begin() must come before the calls it is meant for.
 */
#include "platform/headless/soft_renderer.hpp"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <functional>
#include <numbers>

namespace hop::platform {

namespace {

constexpr int kMaxSide = 16384;
constexpr double kVirtualWidth = 600;
// The catalog rasterises within this range of scales; outside it the art is stretched.
constexpr double kMinSpritePpu = 0.05, kMaxSpritePpu = 16;
constexpr std::size_t kMaxSnapshots = 8;
constexpr Color kBlack{0, 0, 0};
// Rows per band: a band of a 1080p picture stays within a core's cache while it is painted.
constexpr int kBandRows = 64;
constexpr unsigned kMaxThreads = 8;

// Rejects NaN and infinities before they reach std::lround, whose result for them is unspecified.
bool finite(std::initializer_list<double> values) {
  return std::all_of(values.begin(), values.end(), [](double v) { return std::isfinite(v); });
}

// cos and sin of a turn in degrees, exact at quarter turns so those stay 1:1 copies.
std::pair<double, double> cosSin(double degrees) {
  // fmod keeps the sign of its argument, so negative turns are lifted into range: -90 becomes 270,
  // three quarters, and gives {0, -1}.
  double turn = std::fmod(degrees, 360.0);
  if (turn < 0) turn += 360;
  const double quarters = turn / 90;
  if (std::abs(quarters - std::round(quarters)) < 1e-9) {
    static constexpr double kCos[] = {1, 0, -1, 0}, kSin[] = {0, 1, 0, -1};
    // A turn just under 360 rounds to 4 quarters; the remainder brings it back to index 0.
    const auto k = static_cast<std::size_t>(std::lround(quarters)) % 4;
    return {kCos[k], kSin[k]};
  }
  const double rad = turn * std::numbers::pi / 180;
  return {std::cos(rad), std::sin(rad)};
}

// `t` must lie in 0..1 for the result to fit a byte. The subtraction is done in int, so falling
// values work: 200 to 100 at 0.25 gives 175.
std::uint8_t mix(std::uint8_t a, std::uint8_t b, double t) {
  return static_cast<std::uint8_t>(std::lround(a + (b - a) * t));
}

// How far the pen starts to the left of the given x for a text of this width.
double alignShift(HAlign align, double width) {
  switch (align) {
    case HAlign::center:
      return width / 2;
    case HAlign::right:
      return width;
    case HAlign::left:
      break;
  }
  return 0;
}

}  // namespace

// canvas_ is declared before finished_, which copies its clamped size. The body may call setView()
// only because loader_ exists by then. The first view has the output's own aspect, so its viewport
// is the whole picture: 1920x1080 gives 600 x 337.5 units at scale 3.2.
SoftRenderer::SoftRenderer(int outputWidth, int outputHeight)
    : canvas_(std::clamp(outputWidth, 1, kMaxSide), std::clamp(outputHeight, 1, kMaxSide)),
      finished_(canvas_.width, canvas_.height),
      pool_(std::make_unique<WorkerPool>(WorkerPool::helpersFor(kMaxThreads))),
      loader_(std::make_unique<SpriteLoader>(SpriteLoader::Options{
          1, [](art::Image straight) { return raster::premultiplied(std::move(straight)); }})) {
  raster::clear(finished_, {0, 0, finished_.width, finished_.height}, kBlack);
  setView(kVirtualWidth, kVirtualWidth * canvas_.height / canvas_.width);
  finishedViewport_ = viewport_;
}

void SoftRenderer::setView(double width, double height) {
  // A size that is not finite and positive would break the divisions below, so it is replaced by
  // the default view.
  if (!finite({width, height}) || width <= 0 || height <= 0) {
    width = kVirtualWidth;
    height = kVirtualWidth * canvas_.height / canvas_.width;
  }
  // The smaller ratio lets the whole view fit. A 600x400 view in 1920x1080 has ratios 3.2 and 2.7;
  // at 2.7 it is 1620 pixels wide, leaving a bar of 150 on each side, so the viewport runs from x
  // 150 to 1770.
  const double scale = std::min(canvas_.width / width, canvas_.height / height);
  scale_ = scale;
  // The loader gets the clamped scale for sprites but the plain one for fonts. Both must follow
  // scale_, because sprite() assumes that an awaited frame is made at spritePpu().
  loader_->setScale(spritePpu());
  loader_->setFontScale(scale_);
  offsetX_ = (canvas_.width - width * scale) / 2;
  offsetY_ = (canvas_.height - height * scale) / 2;
  const auto px = [](double v, int limit) {
    return std::clamp(static_cast<int>(std::lround(v)), 0, limit);
  };
  viewport_ = {px(offsetX_, canvas_.width), px(offsetY_, canvas_.height),
               px(offsetX_ + width * scale, canvas_.width),
               px(offsetY_ + height * scale, canvas_.height)};
}

void SoftRenderer::begin(double width, double height, Color clear) {
  setView(width, height);
  clear_ = clear;
  // pending_ holds indexes into ops_, so the two are emptied together.
  ops_.clear();
  pending_.clear();
}

// Beyond the limits sprite() makes up the difference: at scale 20 frames are made at 16 pixels per
// unit and drawn 1.25 times larger.
double SoftRenderer::spritePpu() const {
  return std::clamp(scale_, kMinSpritePpu, kMaxSpritePpu);
}

SpriteLoader::Parallel SoftRenderer::parallel() {
  // The returned function captures this renderer, so it must not outlive it.
  return [this](const std::function<void()>& task) { pool_->run(task); };
}

void SoftRenderer::prepareSprites(std::span<const art::SpriteId> sprites) {
  // The new scene's list replaces the old one: what only the old scene showed goes.
  std::vector<art::SpriteId> gone;
  for (art::SpriteId id : sceneSprites_) {
    if (std::find(sprites.begin(), sprites.end(), id) == sprites.end()) gone.push_back(id);
  }
  // Sprites found in both lists are not released, so a scene change does not give up art that it
  // still needs.
  loader_->release(gone);
  sceneSprites_.assign(sprites.begin(), sprites.end());
  loader_->request(sprites);
}

void SoftRenderer::waitForArt() {
  loader_->waitUntilIdle(parallel());
}

// Runs on several threads at once. It writes only the rows of its own band and just reads ops_,
// viewport_ and clear_, so no lock is needed as long as nothing records meanwhile.
void SoftRenderer::paintBand(const raster::PixelRect& band) {
  // After the swap in end() the canvas still holds an older picture, so the whole band is
  // blackened first; this also paints the bars around the viewport.
  raster::clear(canvas_, band, kBlack);
  const raster::PixelRect clip{std::max(band.x0, viewport_.x0), std::max(band.y0, viewport_.y0),
                               std::min(band.x1, viewport_.x1), std::min(band.y1, viewport_.y1)};
  if (clip.empty()) return;
  raster::clear(canvas_, clip, clear_);
  for (const raster::Op& op : ops_) raster::run(op, canvas_, clip);
}

void SoftRenderer::end() {
  if (!pending_.empty()) {
    std::vector<SpriteFrameKey> frames;
    frames.reserve(pending_.size());
    for (const Pending& p : pending_) frames.push_back(p.frame);
    // The results are matched with pending_ by position, so `frames` must keep its order.
    const std::vector<SpritePixels> made = loader_->waitFor(frames, parallel());
    for (std::size_t i = 0; i < pending_.size(); ++i) {
      // Ops are only appended between begin() and end(), so the stored index still points at the
      // same op.
      raster::Op& op = ops_[pending_[i].op];
      op.source = made[i].image;
      op.rect = {0, 0, op.source->width, op.source->height};
    }
    pending_.clear();
  }
  // Every band replays all the calls in order, so the picture is the same however many
  // threads share the bands.
  const int bands = (canvas_.height + kBandRows - 1) / kBandRows;
  // Each thread takes the next band number from this shared counter, so no band is painted twice.
  // A height of 1080 makes 17 bands, the last covering rows 1024 to 1080.
  std::atomic<int> next{0};
  pool_->run([&] {
    for (int b = next++; b < bands; b = next++) {
      paintBand({0, b * kBandRows, canvas_.width, std::min(canvas_.height, (b + 1) * kBandRows)});
    }
  });
  ops_.clear();
  // Swapping avoids a copy, and relies on run() returning only after all bands are painted.
  std::swap(canvas_, finished_);
  // Kept apart from viewport_, which the next begin() may change before snapshot() reads the
  // finished picture.
  finishedViewport_ = viewport_;
}

void SoftRenderer::sprite(const SpriteDraw& d) {
  // Written as !(alpha > 0) so that a NaN alpha is turned away too.
  if (!finite({d.x, d.y, d.xscale, d.yscale, d.rotation}) || !(d.alpha > 0)) return;
  SpritePixels pixels = loader_->get(d.sprite, d.frame);
  const bool wait = !pixels.full && policy_ == ArtPolicy::waitForFull;
  if (wait) {
    // The op recorded at the end of this method will get this index; nothing may return or push
    // another op in between.
    pending_.push_back({ops_.size(), {d.sprite, d.frame}});
    pixels = {nullptr, spritePpu(), false};  // end() fills in the frame made at this scale
  } else if (!pixels.image) {
    return;  // not even a stand-in yet
  }
  const art::SpriteInfo& info = art::SpriteCatalog::instance().info(d.sprite);
  const double ppu = pixels.ppu;
  const auto [c, s] = cosSin(d.rotation);
  // Texture pixels -> units about the origin (mirrored, scaled), turned counter-clockwise
  // on a y-down screen, then placed at the origin's pixel.
  const double sx = (d.flip ? -d.xscale : d.xscale) / ppu * scale_;
  const double sy = d.yscale / ppu * scale_;
  // The catalog's origin is in units; times ppu it becomes a position in the frame's pixels.
  const double originX = info.originX * ppu, originY = info.originY * ppu;
  raster::Op op;
  op.kind = raster::Op::Kind::image;
  if (pixels.image) op.rect = {0, 0, pixels.image->width, pixels.image->height};
  op.source = std::move(pixels.image);
  raster::Affine& m = op.map;
  // With c = 0, s = 1 and both scales 1, a step right in the texture (1, 0) maps to (0, -1), which
  // is up on the screen: a counter-clockwise quarter turn.
  m.m00 = c * sx;
  m.m01 = s * sy;
  m.m10 = -s * sx;
  m.m11 = c * sy;
  // Solved so that the origin's texture pixel lands exactly on (x, y), whatever the turn,
  // mirroring or scale.
  m.tx = toPixelX(d.x) - m.m00 * originX - m.m01 * originY;
  m.ty = toPixelY(d.y) - m.m10 * originX - m.m11 * originY;
  op.color = d.blend;
  op.alpha = d.alpha;
  ops_.push_back(std::move(op));
}

std::shared_ptr<const FontPixels> SoftRenderer::font(art::Font font) {
  // A value outside the enum falls back to the body font before it reaches the loader.
  if (static_cast<std::size_t>(font) >= static_cast<std::size_t>(art::Font::count)) {
    font = art::Font::body;
  }
  return policy_ == ArtPolicy::waitForFull ? loader_->waitForFont(font) : loader_->font(font);
}

void SoftRenderer::text(const TextDraw& d) {
  if (d.text.empty() || !finite({d.x, d.y, d.xscale, d.yscale}) || !(d.alpha > 0)) return;
  const std::shared_ptr<const FontPixels> f = font(d.font);
  if (!f) return;
  // The atlas measures in its own pixels; dividing by pixelsPerUnit() gives units, the space in
  // which the pen moves.
  const double width = f->atlas.measure(d.text) / f->atlas.pixelsPerUnit() * d.xscale;
  drawGlyphs(*f, art::decodeUtf8(d.text), d.x - alignShift(d.align, width), d.y, d);
}

void SoftRenderer::drawGlyphs(const FontPixels& font, const std::u32string& text, double penX,
                              double top, const TextDraw& d) {
  const art::FontAtlas& atlas = font.atlas;
  const double unitsPerPixel = 1 / atlas.pixelsPerUnit();
  // d.y is the top of the line, while glyph boxes are placed from the baseline, hence the scaled
  // ascent.
  const double baseline = top + atlas.ascent() * unitsPerPixel * d.yscale;
  raster::Op op;
  op.kind = raster::Op::Kind::image;
  op.source = font.image;
  op.color = d.color;
  op.alpha = d.alpha;
  op.map.m00 = scale_ * unitsPerPixel * d.xscale;
  op.map.m11 = scale_ * unitsPerPixel * d.yscale;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const art::Glyph& g = atlas.glyph(text[i]);
    // A glyph without a box in the atlas records nothing but still advances the pen below.
    if (g.aw > 0 && g.ah > 0) {
      op.rect = {g.ax, g.ay, g.ax + g.aw, g.ay + g.ah};
      // The map takes atlas positions, so the glyph's place in the atlas is subtracted. With ax
      // 100, x0 2, scale 1 and the pen at pixel 50, tx is -48 and atlas column 100 lands on 52.
      op.map.tx = toPixelX(penX) + op.map.m00 * (g.x0 - g.ax);
      op.map.ty = toPixelY(baseline) + op.map.m11 * (g.y0 - g.ay);
      // The op is copied, so the fields shared by all glyphs are set once before the loop.
      ops_.push_back(op);
    }
    const double kern = i + 1 < text.size() ? atlas.kern(text[i], text[i + 1]) : 0;
    penX += (g.advance + kern) * unitsPerPixel * d.xscale;
  }
}

void SoftRenderer::fill(const raster::PixelRect& area, Color c, double alpha) {
  if (area.empty() || !(alpha > 0)) return;
  raster::Op op;
  op.kind = raster::Op::Kind::fill;
  op.rect = area;
  op.color = c;
  op.alpha = alpha;
  ops_.push_back(std::move(op));
}

void SoftRenderer::rect(double x1, double y1, double x2, double y2, Color c, double alpha) {
  // Covering by pixel centres lets boxes that share an edge meet without gap or overlap: with the
  // edge at 10.4, pixel 9 belongs to the left box and pixel 10 to the right one.
  fill(raster::coveredPixels(toPixelX(x1), toPixelY(y1), toPixelX(x2), toPixelY(y2), viewport_), c,
       alpha);
}

// The box keeps its full size here and is cut to the viewport only by the clip in paintBand(), so
// its corners stay where they belong when part of it lies outside.
void SoftRenderer::roundRect(double x1, double y1, double x2, double y2, double radius, Color c,
                             double alpha) {
  if (!finite({x1, y1, x2, y2}) || !(alpha > 0)) return;
  raster::Op op;
  op.kind = raster::Op::Kind::roundBox;
  op.x0 = toPixelX(x1), op.y0 = toPixelY(y1), op.x1 = toPixelX(x2), op.y1 = toPixelY(y2);
  op.radius = radius * scale_;
  op.color = c;
  op.alpha = alpha;
  ops_.push_back(std::move(op));
}

void SoftRenderer::bar(double x1, double y1, double x2, double y2, double fraction, Color back,
                       Color empty, Color full) {
  if (!finite({x1, y1, x2, y2})) return;
  if (x2 < x1) std::swap(x1, x2);
  if (y2 < y1) std::swap(y1, y2);
  // std::clamp would pass NaN through, so it is handled first and counts as an empty bar.
  const double f = std::isnan(fraction) ? 0 : std::clamp(fraction, 0.0, 1.0);
  rect(x1, y1, x2, y2, back, 1);
  // The filled part changes colour as it grows, from near `empty` at low fractions to `full` at 1.
  const Color fillColor{mix(empty.r, full.r, f), mix(empty.g, full.g, f), mix(empty.b, full.b, f)};
  if (f > 0) rect(x1, y1, x1 + (x2 - x1) * f, y2, fillColor, 1);
  // The border hugs the whole box, so it is found before clipping and clipped per side.
  constexpr raster::PixelRect kAnywhere{-(1 << 28), -(1 << 28), 1 << 28, 1 << 28};
  const raster::PixelRect box =
      raster::coveredPixels(toPixelX(x1), toPixelY(y1), toPixelX(x2), toPixelY(y2), kAnywhere);
  if (box.empty()) return;
  // Border thickness is 0.3 units but at least one pixel: scale 2.7 gives 1, scale 5 gives 2.
  const int t = std::max(1, static_cast<int>(std::lround(scale_ * 0.3)));
  // The sides overlap at the corners, which doesn't show because they are painted in opaque black.
  const raster::PixelRect sides[] = {{box.x0, box.y0, box.x1, box.y0 + t},
                                     {box.x0, box.y1 - t, box.x1, box.y1},
                                     {box.x0, box.y0, box.x0 + t, box.y1},
                                     {box.x1 - t, box.y0, box.x1, box.y1}};
  for (const raster::PixelRect& side : sides) {
    // A side wholly outside the viewport becomes an empty rectangle here, and fill() drops it.
    fill({std::max(side.x0, viewport_.x0), std::max(side.y0, viewport_.y0),
          std::min(side.x1, viewport_.x1), std::min(side.y1, viewport_.y1)},
         kBlack, 1);
  }
}

SnapshotId SoftRenderer::snapshot() {
  const raster::PixelRect& v = finishedViewport_;
  // At least 1x1, so that drawSnapshot() never divides by zero. The finished picture is opaque, so
  // its pixels already count as premultiplied.
  art::Image copy(std::max(1, v.x1 - v.x0), std::max(1, v.y1 - v.y0));
  if (!v.empty()) {
    for (int y = 0; y < copy.height; ++y) {
      const std::uint8_t* row = finished_.at(v.x0, v.y0 + y);
      std::copy(row, row + static_cast<std::size_t>(copy.width) * 4, copy.at(0, y));
    }
  }
  // A caller that never frees its snapshots loses the oldest rather than all the memory.
  if (snapshots_.size() >= kMaxSnapshots) snapshots_.erase(snapshots_.begin());
  snapshots_.emplace(nextSnapshot_, std::make_shared<const art::Image>(std::move(copy)));
  return nextSnapshot_++;
}

void SoftRenderer::drawSnapshot(SnapshotId id, double x1, double y1, double x2, double y2,
                                double alpha) {
  const auto it = snapshots_.find(id);
  if (it == snapshots_.end() || !finite({x1, y1, x2, y2})) return;
  if (!(alpha > 0)) return;
  const art::Image& pic = *it->second;
  raster::Op op;
  op.kind = raster::Op::Kind::image;
  op.source = it->second;
  op.rect = {0, 0, pic.width, pic.height};
  // Stretches the picture over the box; swapped corners give a negative factor and mirror it. A
  // 1620 pixel wide snapshot drawn from pixel 150 to 1770 gets factor 1, a plain copy.
  op.map.m00 = (toPixelX(x2) - toPixelX(x1)) / pic.width;
  op.map.m11 = (toPixelY(y2) - toPixelY(y1)) / pic.height;
  op.map.tx = toPixelX(x1);
  op.map.ty = toPixelY(y1);
  op.alpha = alpha;
  ops_.push_back(std::move(op));
}

void SoftRenderer::freeSnapshot(SnapshotId id) {
  // Ops already recorded share ownership of the picture, so freeing it before end() does not spoil
  // them. An unknown id is ignored.
  snapshots_.erase(id);
}

}  // namespace hop::platform
