#pragma once
// The browser renderer on a 2D canvas. Sprites are rasterised at the canvas's pixels per unit
// and kept by the page as pictures; each line of text is painted once into a picture of its
// own and kept while it is shown. Calls between begin() and end() are collected as a list of
// commands and painted by the page in one go at end(), so the canvas always shows a finished
// picture and a snapshot can copy it at any time.
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "art/fonts.hpp"
#include "platform/letterbox.hpp"
#include "platform/renderer.hpp"

namespace hop::platform {

class CanvasRenderer : public Renderer {
 public:
  CanvasRenderer() = default;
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

 private:
  struct Picture {
    int id = 0;  // 0: none (a failed or empty rasterisation is not retried every frame)
    int w = 0, h = 0;
    std::uint64_t used = 0;  // the picture number it was last drawn in
  };
  struct SpriteFrame {
    Picture p;
    double asked = 0;  // pixels per unit the picture wanted
    double ppu = 0;    // and the ones it was rasterised at (less when it was too big)
  };
  struct TextLine {
    Picture p;
    double left = 0, top = 0, advance = 0;  // atlas pixels, from paintText
  };
  struct FontSlot {
    std::optional<art::FontAtlas> atlas;
    double ppu = 0;
    bool tried = false;
  };
  struct Box {
    double x = 0, y = 0, w = 0, h = 0;
  };

  const SpriteFrame* spriteFrame(art::SpriteId id, int frame);
  const FontSlot& font(art::Font f);
  const TextLine* textLine(art::Font f, const FontSlot& slot, std::string_view text, Color c);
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
  std::map<std::uint64_t, SpriteFrame> sprites_;  // key: sprite id and frame
  std::size_t spriteBytes_ = 0;
  std::unordered_map<std::string, TextLine> texts_;  // key: font, colour and text
  std::size_t textBytes_ = 0;
  std::vector<FontSlot> fonts_ = std::vector<FontSlot>(static_cast<std::size_t>(art::Font::count));
  std::set<SnapshotId> snapshots_;  // oldest first
  SnapshotId nextSnapshot_ = 1;
};

}  // namespace hop::platform
