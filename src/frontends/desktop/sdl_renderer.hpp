#pragma once
// The desktop renderer on SDL_Renderer. Each picture is drawn at the output's pixel size into
// a target texture, with the virtual screen letterboxed into it, then copied to the window.
// Sprite frames and fonts come from a SpriteLoader at the current pixels per unit, made off
// the frame; each is uploaded once when first drawn made, and kept while the scene that
// listed it lasts, within a budget of a few screens of pixels, or until the scale changes
// noticeably. Until a frame is made its sprite's stand-in is drawn stretched.
#include <SDL.h>

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "art/fonts.hpp"
#include "platform/letterbox.hpp"
#include "platform/renderer.hpp"
#include "platform/sprite_loader.hpp"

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
  // The new scene's list replaces the last one: the old scene's other textures go.
  void prepareSprites(std::span<const art::SpriteId> sprites) override;

  // Live frames never wait (the default); tests ask for exact pictures.
  void setArtPolicy(ArtPolicy policy) { policy_ = policy; }
  // Bytes of sprite textures kept, and the most it keeps.
  std::size_t spriteBytes() const { return spriteBytes_; }
  std::size_t spriteBudget() const { return spriteBudget_; }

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
    double ppu = 0;          // pixels per unit it was made at
    int left = 0, top = 0;   // where the cropped texture lies in the whole frame
    std::uint64_t used = 0;  // picture number it was last drawn in
  };
  struct FontTexture {
    std::shared_ptr<const FontPixels> font;
    Texture t;
  };
  struct Snapshot {
    Texture t;
    SDL_Rect view{};  // where the virtual screen sat in it
  };

  Texture upload(const art::Image& img);
  void destroy(Texture& t);
  bool ensureTargets(int w, int h);
  const SpriteFrame* spriteFrame(art::SpriteId id, int frame);
  const SpriteFrame* keep(std::map<std::uint64_t, SpriteFrame>& cache, std::uint64_t key,
                          const SpritePixels& p);
  void forget(std::map<std::uint64_t, SpriteFrame>::iterator it);
  void freeSprite(art::SpriteId id);
  void freeArt();
  const FontTexture* font(art::Font f);
  void trimSpriteCache();
  void fillRect(double x1, double y1, double x2, double y2, Color c, double alpha);
  bool scaleDrifted(double ppu) const;
  bool fits(const art::Image& img);

  SDL_Renderer* r_;
  std::array<Texture, 2> targets_{};  // drawn into, and the last finished picture
  int drawing_ = 0;                   // index of the target being drawn
  bool haveFinished_ = false;
  bool inPicture_ = false;
  SDL_Rect currentView_{};   // the virtual screen in the picture being drawn
  SDL_Rect finishedView_{};  // and in the last finished one
  Letterbox box_;
  std::uint64_t picture_ = 0;
  std::map<std::uint64_t, SpriteFrame> sprites_;   // key: sprite id and frame
  std::map<std::uint64_t, SpriteFrame> standIns_;  // key: sprite id
  std::size_t spriteBytes_ = 0, spriteBudget_ = 0;
  std::unique_ptr<SpriteLoader> loader_;
  ArtPolicy policy_ = ArtPolicy::neverWait;
  double artPpu_ = 0;  // the scale frames and fonts are made at; 0 before the first picture
  std::vector<art::SpriteId> sceneSprites_;
  std::array<FontTexture, static_cast<std::size_t>(art::Font::count)> fonts_{};
  std::map<SnapshotId, Snapshot> snapshots_;
  SnapshotId nextSnapshot_ = 1;
  int maxTexture_ = -1;  // the renderer's largest texture side; -1 until asked
};

}  // namespace hop::platform
