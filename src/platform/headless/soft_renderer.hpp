#pragma once
// A renderer that paints into an RGBA picture in memory: screenshots of headless runs and the
// pictures tests look at. The virtual screen fills the output as far as its aspect allows,
// centred between black bars. Calls between begin() and end() are collected and painted at
// end(), several bands of rows at a time on helper threads started with the renderer.
//
// Sprite frames come from a SpriteLoader at the renderer's scale. By default a picture waits
// for every frame it shows, so it is exact whenever it is drawn (screenshots, tests); with
// ArtPolicy::neverWait a frame not made yet is drawn from its sprite's low-resolution
// stand-in (or left out before the stand-ins exist) and the picture never waits; text in
// a font not baked yet is left out the same way.
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "art/fonts.hpp"
#include "art/image.hpp"
#include "platform/headless/soft_raster.hpp"
#include "platform/renderer.hpp"
#include "platform/sprite_loader.hpp"
#include "platform/worker_pool.hpp"

namespace hop::platform {

class SoftRenderer : public Renderer {
 public:
  // The output picture's size in pixels (each side kept within 1..16384).
  SoftRenderer(int outputWidth, int outputHeight);

  void begin(double width, double height, Color clear) override;
  void sprite(const SpriteDraw& d) override;
  void text(const TextDraw& d) override;
  void rect(double x1, double y1, double x2, double y2, Color c, double alpha) override;
  void roundRect(double x1, double y1, double x2, double y2, double radius, Color c,
                 double alpha) override;
  void bar(double x1, double y1, double x2, double y2, double fraction, Color back, Color empty,
           Color full) override;
  SnapshotId snapshot() override;
  void drawSnapshot(SnapshotId id, double x1, double y1, double x2, double y2,
                    double alpha) override;
  void freeSnapshot(SnapshotId id) override;
  void end() override;
  void prepareSprites(std::span<const art::SpriteId> sprites) override;

  void setArtPolicy(ArtPolicy policy) { policy_ = policy; }
  // Every listed or seen frame and every font is made (a neverWait picture drawn now shows no
  // stand-in).
  bool artReady() const { return loader_->idle(); }
  // Returns once artReady(); the renderer's threads help the loader.
  void waitForArt();

  // The last finished picture (black before the first end()).
  const art::Image& image() const { return finished_; }
  double pixelsPerUnit() const { return scale_; }
  // Where the virtual screen lies in the output, in pixels.
  const raster::PixelRect& viewport() const { return viewport_; }

 private:
  using Pixels = std::shared_ptr<const art::Image>;  // premultiplied
  // A sprite op whose pixels end() waits for.
  struct Pending {
    std::size_t op = 0;
    SpriteFrameKey frame;
  };

  void setView(double width, double height);
  double toPixelX(double x) const { return offsetX_ + x * scale_; }
  double toPixelY(double y) const { return offsetY_ + y * scale_; }
  double spritePpu() const;
  SpriteLoader::Parallel parallel();
  std::shared_ptr<const FontPixels> font(art::Font font);
  void drawGlyphs(const FontPixels& font, const std::u32string& text, double penX, double top,
                  const TextDraw& d);
  void fill(const raster::PixelRect& area, Color c, double alpha);
  void paintBand(const raster::PixelRect& band);

  art::Image canvas_, finished_;
  Color clear_{0, 0, 0};
  std::vector<raster::Op> ops_;
  double scale_ = 1, offsetX_ = 0, offsetY_ = 0;
  raster::PixelRect viewport_, finishedViewport_;
  std::vector<Pending> pending_;
  ArtPolicy policy_ = ArtPolicy::waitForFull;
  std::vector<art::SpriteId> sceneSprites_;  // the last list prepareSprites was given
  std::map<SnapshotId, Pixels> snapshots_;
  SnapshotId nextSnapshot_ = 1;
  std::unique_ptr<WorkerPool> pool_;
  std::unique_ptr<SpriteLoader> loader_;
};

}  // namespace hop::platform
