#pragma once
// The desktop renderer on SDL_Renderer. Each picture is drawn at the output's pixel size into
// a target texture, with the virtual screen letterboxed into it, then copied to the window.
// Sprites and fonts are rasterised at the current pixels per unit, uploaded the first time
// they are drawn and kept until the scale changes noticeably.
#include <SDL.h>

#include <array>
#include <cstdint>
#include <map>
#include <optional>

#include "art/fonts.hpp"
#include "platform/letterbox.hpp"
#include "platform/renderer.hpp"

namespace hop::platform {

class SdlRenderer : public Renderer {
 public:
  // Borrows `renderer`; textures made here are destroyed with this object.
  explicit SdlRenderer(SDL_Renderer* renderer);
  ~SdlRenderer() override;
  SdlRenderer(const SdlRenderer&) = delete;
  SdlRenderer& operator=(const SdlRenderer&) = delete;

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

  // Every texture was lost (the GPU device was reset): forget them all.
  void deviceReset();
  const Letterbox& letterbox() const { return box_; }

 private:
  struct Texture {
    SDL_Texture* tex = nullptr;
    int w = 0, h = 0;
  };
  struct SpriteFrame {
    Texture t;
    double asked = 0;        // pixels per unit the picture wanted
    double ppu = 0;          // and the ones it was rasterised at (less if it was too big)
    std::uint64_t used = 0;  // picture number it was last drawn in
  };
  struct FontTexture {
    std::optional<art::FontAtlas> atlas;
    Texture t;
    double ppu = 0;
    bool tried = false;  // a failed bake is not retried until the scale changes
  };
  struct Snapshot {
    Texture t;
    SDL_Rect view{};  // where the virtual screen sat in it
  };

  Texture upload(const art::Image& img, bool bleed);
  void destroy(Texture& t);
  bool ensureTargets(int w, int h);
  const SpriteFrame* spriteFrame(art::SpriteId id, int frame);
  const FontTexture* font(art::Font f);
  void trimSpriteCache();
  void fillRect(double x1, double y1, double x2, double y2, Color c, double alpha);
  bool scaleDrifted(double ppu) const;
  double fittingPpu(const art::SpriteInfo& info, double ppu);

  SDL_Renderer* r_;
  std::array<Texture, 2> targets_{};  // drawn into, and the last finished picture
  int drawing_ = 0;                   // index of the target being drawn
  bool haveFinished_ = false;
  bool inPicture_ = false;
  SDL_Rect currentView_{};   // the virtual screen in the picture being drawn
  SDL_Rect finishedView_{};  // and in the last finished one
  Letterbox box_;
  std::uint64_t picture_ = 0;
  std::map<std::uint64_t, SpriteFrame> sprites_;  // key: sprite id and frame
  std::size_t spriteBytes_ = 0;
  std::array<FontTexture, static_cast<std::size_t>(art::Font::count)> fonts_{};
  std::map<SnapshotId, Snapshot> snapshots_;
  SnapshotId nextSnapshot_ = 1;
  int maxTexture_ = -1;  // the renderer's largest texture side; -1 until asked
};

}  // namespace hop::platform
