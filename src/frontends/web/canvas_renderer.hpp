#pragma once
// The browser renderer on a 2D canvas. Sprite frames and fonts come from a SpriteLoader at the
// canvas's pixels per unit, cropped to what shows; the page keeps each frame as a picture
// made once, while the scene that listed it lasts, within a budget of a few screens of
// pixels. The browser gives no thread, so the loader works between frames (makeArt). Until
// a frame is made its sprite's stand-in is drawn stretched. Each line of text is painted
// once into a picture of its own and kept while it is shown. Calls between begin() and end() are
// collected as a list of commands and painted by the page in one go at end(), so the canvas always
// shows a finished picture and a snapshot can copy it at any time.
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "art/fonts.hpp"
#include "platform/letterbox.hpp"
#include "platform/renderer.hpp"
#include "platform/sprite_loader.hpp"

namespace hop::platform {

class CanvasRenderer : public Renderer {
 public:
  CanvasRenderer();
  ~CanvasRenderer() override;
  CanvasRenderer(const CanvasRenderer&) = delete;
  CanvasRenderer& operator=(const CanvasRenderer&) = delete;

  // The canvas's size in pixels; pictures begun after this call fill it.
  void setOutputSize(int width, int height);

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
  // The new scene's list replaces the last one: the old scene's other pictures go.
  void prepareSprites(std::span<const art::SpriteId> sprites) override;

  // Makes listed and first-seen frames and fonts for about `milliseconds`, between frames.
  void makeArt(double milliseconds);

 private:
  struct Picture {
    int id = 0;  // 0: none (a failed or empty rasterisation is not retried every frame)
    int w = 0, h = 0;
    std::uint64_t used = 0;  // the picture number it was last drawn in
  };
  struct SpriteFrame {
    Picture p;
    double ppu = 0;         // pixels per unit it was made at
    int left = 0, top = 0;  // where the cropped picture lies in the whole frame
  };
  struct TextLine {
    Picture p;
    double left = 0, top = 0, advance = 0;  // atlas pixels, from paintText
  };
  using FontSlot = std::shared_ptr<const FontPixels>;
  struct Box {
    double x = 0, y = 0, w = 0, h = 0;
  };

  const SpriteFrame* spriteFrame(art::SpriteId id, int frame);
  const SpriteFrame* keep(std::map<std::uint64_t, SpriteFrame>& cache, std::uint64_t key,
                          const SpritePixels& p);
  void forget(std::map<std::uint64_t, SpriteFrame>::iterator it);
  void freeSprites();
  void freeTexts();
  const FontPixels* font(art::Font f);
  const TextLine* textLine(art::Font f, const FontPixels& font, std::string_view text, Color c);
  int upload(const art::Image& img);
  void release(Picture& p);
  void trimCaches();
  bool scaleDrifted(double ppu) const;
  double pixelsPerUnit() const;
  void pushImage(const Picture& p, const double (&m)[6], double alpha, Color tint);
  void pushFill(double l, double t, double r, double b, Color c, double alpha);

  int outW_ = 1, outH_ = 1;
  Letterbox box_;
  Box view_, finishedView_;
  Color clear_{};
  bool inPicture_ = false, haveFinished_ = false;
  std::uint64_t picture_ = 0;
  std::vector<double> ops_;
  int nextPicture_ = 1;
  std::map<std::uint64_t, SpriteFrame> sprites_;   // key: sprite id and frame
  std::map<std::uint64_t, SpriteFrame> standIns_;  // key: sprite id
  std::size_t spriteBytes_ = 0, spriteBudget_ = 0;
  std::unique_ptr<SpriteLoader> loader_;
  double artPpu_ = 0;  // the scale frames and fonts are made at; 0 before the first picture
  std::vector<art::SpriteId> sceneSprites_;
  std::unordered_map<std::string, TextLine> texts_;  // key: font, colour and text
  std::size_t textBytes_ = 0;
  std::vector<FontSlot> fonts_ = std::vector<FontSlot>(static_cast<std::size_t>(art::Font::count));
  std::set<SnapshotId> snapshots_;  // oldest first
  SnapshotId nextSnapshot_ = 1;
};

}  // namespace hop::platform
