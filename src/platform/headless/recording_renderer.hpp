#pragma once
// A renderer that draws nothing and remembers what it was asked to draw in the current picture,
// so tests can check the calls a scene makes.
#include <string>
#include <string_view>
#include <vector>

#include "platform/renderer.hpp"

namespace hop::platform {

enum class DrawKind { sprite, text, rect, roundRect, bar, snapshot };

struct DrawCall {
  DrawKind kind = DrawKind::rect;
  double x = 0, y = 0;    // sprite origin, text anchor, or a box's first corner
  double x2 = 0, y2 = 0;  // a box's second corner (equal to x, y for sprites and text)
  art::SpriteId sprite = art::kNoSprite;
  int frame = 0;
  std::string text;
  art::Font font = art::Font::body;
  HAlign align = HAlign::left;
  Color color{};  // blend, text or box colour; a bar's blended fill colour
  Color back{};   // a bar's background
  double alpha = 1;
  double xscale = 1, yscale = 1;
  bool flip = false;
  double rotation = 0;
  double fraction = 0;  // a bar's fill, clamped to 0..1
  double radius = 0;    // a rounded box's corner radius
  SnapshotId snapshot = 0;
};

class RecordingRenderer : public Renderer {
 public:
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
  void end() override { ++pictures_; }
  void prepareSprites(std::span<const art::SpriteId> sprites) override {
    prepared_.emplace_back(sprites.begin(), sprites.end());
  }

  const std::vector<DrawCall>& calls() const { return calls_; }
  std::vector<DrawCall> callsOf(DrawKind kind) const;
  // The first text call showing exactly `text`, or nullptr.
  const DrawCall* findText(std::string_view text) const;
  double width() const { return width_; }
  double height() const { return height_; }
  Color clearColor() const { return clear_; }
  int pictures() const { return pictures_; }  // finished pictures so far
  std::vector<SnapshotId> liveSnapshots() const { return live_; }
  // Every list prepareSprites was given, in order.
  const std::vector<std::vector<art::SpriteId>>& prepared() const { return prepared_; }

 private:
  std::vector<DrawCall> calls_;
  std::vector<SnapshotId> live_;
  std::vector<std::vector<art::SpriteId>> prepared_;
  double width_ = 0, height_ = 0;
  Color clear_{};
  int pictures_ = 0;
  SnapshotId nextSnapshot_ = 1;
};

}  // namespace hop::platform
