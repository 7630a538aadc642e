// How the software renderer gets its sprite frames: an exact picture waits for them, a
// picture that must never wait shows stand-ins until the loader has made them.
#include <gtest/gtest.h>

#include "art/sprites.hpp"
#include "platform/headless/soft_renderer.hpp"

namespace hop::platform {
namespace {

constexpr Color kClear{30, 60, 90};

// A few sprites spread over the screen, some turned and mirrored.
void drawScene(SoftRenderer& r) {
  const art::SpriteCatalog& catalog = art::SpriteCatalog::instance();
  r.begin(600, 337.5, kClear);
  const char* names[] = {"spr_coin", "spr_leftBtn", "spr_jumpBtn", "spr_heart"};
  double x = 80;
  for (const char* name : names) {
    SpriteDraw d;
    d.sprite = catalog.find(name);
    d.frame = 2;
    d.x = x, d.y = 150;
    d.flip = x > 200;
    d.rotation = x > 300 ? 30 : 0;
    r.sprite(d);
    x += 130;
  }
  r.rect(10, 10, 40, 40, {200, 0, 0}, 0.5);
  r.end();
}

std::vector<art::SpriteId> sceneSprites() {
  const art::SpriteCatalog& catalog = art::SpriteCatalog::instance();
  return {catalog.find("spr_coin"), catalog.find("spr_leftBtn"), catalog.find("spr_jumpBtn"),
          catalog.find("spr_heart")};
}

art::Image exactPicture() {
  SoftRenderer r(640, 360);
  drawScene(r);
  return r.image();
}

TEST(SoftRendererArt, ANeverWaitPictureShowsStandInsThenTheExactFrames) {
  for (art::SpriteId id : sceneSprites()) ASSERT_NE(id, art::kNoSprite);
  const art::Image exact = exactPicture();
  SoftRenderer r(640, 360);
  r.setArtPolicy(ArtPolicy::neverWait);
  drawScene(r);  // the first sight of every frame: stand-ins at best
  EXPECT_NE(r.image().rgba, exact.rgba);
  r.waitForArt();  // what was seen has been queued and is now made
  EXPECT_TRUE(r.artReady());
  drawScene(r);
  EXPECT_EQ(r.image().rgba, exact.rgba);
}

TEST(SoftRendererArt, PreparedSpritesDrawExactlyWithoutWaiting) {
  const art::Image exact = exactPicture();
  SoftRenderer r(640, 360);
  r.setArtPolicy(ArtPolicy::neverWait);
  r.prepareSprites(sceneSprites());
  r.waitForArt();
  drawScene(r);
  EXPECT_EQ(r.image().rgba, exact.rgba);
}

TEST(SoftRendererArt, AnExactPictureIsTheSameWhateverWasPreparedOrDrawnBefore) {
  const art::Image exact = exactPicture();
  SoftRenderer r(640, 360);
  r.prepareSprites(sceneSprites());  // still being made while the picture waits for them
  drawScene(r);
  EXPECT_EQ(r.image().rgba, exact.rgba);
  r.setArtPolicy(ArtPolicy::neverWait);
  drawScene(r);
  r.setArtPolicy(ArtPolicy::waitForFull);
  drawScene(r);
  EXPECT_EQ(r.image().rgba, exact.rgba);
}

}  // namespace
}  // namespace hop::platform
