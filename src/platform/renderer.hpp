#pragma once
// What the runtime draws through. Every coordinate is in virtual-screen units: the picture
// shows a virtual screen of the size given to begin(), (0, 0) at its top left, scaled to fill
// the backend's output. World drawing arrives here already moved by the view.
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

#include "art/fonts.hpp"
#include "art/sprites.hpp"

namespace hop::platform {

struct Color {
  std::uint8_t r = 255, g = 255, b = 255;
  friend bool operator==(const Color&, const Color&) = default;
};

enum class HAlign { left, center, right };

struct SpriteDraw {
  art::SpriteId sprite = art::kNoSprite;
  int frame = 0;
  double x = 0, y = 0;  // where the sprite's origin lands
  double xscale = 1, yscale = 1;
  bool flip = false;    // mirrored about the origin
  double rotation = 0;  // degrees, counter-clockwise, about the origin
  Color blend{};        // multiplies the sprite's colours
  double alpha = 1;     // above 1 draws opaque
};

struct TextDraw {
  art::Font font = art::Font::body;
  std::string_view text;  // UTF-8, one line
  double x = 0, y = 0;    // the top of the text; x is its left, centre or right edge
  HAlign align = HAlign::left;
  Color color{0, 0, 0};
  double xscale = 1, yscale = 1;
  double alpha = 1;
};

using SnapshotId = int;

class Renderer;

// Names a renderer without owning it, and goes empty when the renderer is destroyed, so code
// that keeps "the renderer that drew last" past a frame never reaches one that is gone.
class RendererHandle {
 public:
  RendererHandle() = default;
  Renderer* get() const { return alive_.lock().get(); }

 private:
  friend class Renderer;
  explicit RendererHandle(std::weak_ptr<Renderer> alive) : alive_(std::move(alive)) {}
  std::weak_ptr<Renderer> alive_;
};

class Renderer {
 public:
  Renderer() = default;
  // A copy is a renderer of its own: handles to the original never name it.
  Renderer(const Renderer&) {}
  Renderer& operator=(const Renderer&) { return *this; }
  virtual ~Renderer() = default;

  RendererHandle handle() const { return RendererHandle(alive_); }

  // Starts a picture of a virtual screen `width` by `height` units, cleared to `clear`.
  virtual void begin(double width, double height, Color clear) = 0;
  virtual void sprite(const SpriteDraw& d) = 0;
  virtual void text(const TextDraw& d) = 0;
  virtual void rect(double x1, double y1, double x2, double y2, Color c, double alpha) = 0;
  virtual void roundRect(double x1, double y1, double x2, double y2, double radius, Color c,
                         double alpha) = 0;
  // A horizontal meter filled from the left by `fraction` (0 to 1); the fill colour is
  // blended from `empty` to `full` by the fraction, over a `back` background.
  virtual void bar(double x1, double y1, double x2, double y2, double fraction, Color back,
                   Color empty, Color full) = 0;
  // Keeps a copy of the last finished picture; drawSnapshot shows it stretched over a box.
  virtual SnapshotId snapshot() = 0;
  virtual void drawSnapshot(SnapshotId id, double x1, double y1, double x2, double y2,
                            double alpha) = 0;
  virtual void freeSnapshot(SnapshotId id) = 0;
  // Finishes the picture (presents it, or keeps it for a screenshot).
  virtual void end() = 0;
  // Every sprite a scene can show, listed once when it starts (its frame 0): a renderer
  // that rasterises art starts making their frames at its scale off the frame. Returns at
  // once; drawing works the same without it, only the first sight of a sprite costs more.
  virtual void prepareSprites(std::span<const art::SpriteId> sprites) { (void)sprites; }

 private:
  // Shares nothing but its lifetime: it never deletes the renderer.
  std::shared_ptr<Renderer> alive_{this, [](Renderer*) {}};
};

// Width in world units of one line of text as a renderer would draw it at scale 1.
double textWidth(art::Font font, std::string_view utf8);

}  // namespace hop::platform
