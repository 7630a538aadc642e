// The draw phase: world drawing moves with the view, the overlay does not; depth orders the
// picture; hidden and frozen entities draw nothing.
#include <gtest/gtest.h>

#include "engine/draw.hpp"
#include "harness.hpp"

namespace hop::test {
namespace {

using platform::DrawKind;

class Painter : public engine::Entity {
 public:
  static constexpr std::string_view kKind = "painterT";
  void onCreate() override { setSprite("spr_coin"); }
  void drawOverlay(engine::Draw& d) override { d.rect(10, 20, 30, 40, {1, 2, 3}, 0.5); }
};

TEST(Drawing, WorldMovesWithTheViewAndTheOverlayStays) {
  Painter* p = nullptr;
  Harness h([&](engine::World& w) {
    p = &w.create<Painter>(700, 100);
    w.view().x = 500;
    w.view().y = 40;
  });
  h.step();
  const auto sprites = h.renderer.callsOf(DrawKind::sprite);
  ASSERT_EQ(sprites.size(), 1u);
  EXPECT_DOUBLE_EQ(sprites[0].x, 200);
  EXPECT_DOUBLE_EQ(sprites[0].y, 60);
  const auto rects = h.renderer.callsOf(DrawKind::rect);
  ASSERT_EQ(rects.size(), 1u);
  EXPECT_DOUBLE_EQ(rects[0].x, 10);
  EXPECT_DOUBLE_EQ(rects[0].y2, 40);
  // The picture is the virtual screen of the display: 600 x 337.5 for 1920 x 1080.
  EXPECT_DOUBLE_EQ(h.renderer.width(), 600);
  EXPECT_DOUBLE_EQ(h.renderer.height(), 337.5);
}

TEST(Drawing, DeeperEntitiesDrawFirstAndHiddenOrFrozenOnesNotAtAll) {
  Painter *front = nullptr, *back = nullptr, *hidden = nullptr, *frozen = nullptr;
  Harness h([&](engine::World& w) {
    front = &w.create<Painter>(1, 0);
    back = &w.create<Painter>(2, 0);
    hidden = &w.create<Painter>(3, 0);
    frozen = &w.create<Painter>(4, 0);
    back->depth = 5;
    hidden->visible = false;
  });
  h.step();
  h.world().freeze(*frozen);
  h.step();
  const auto sprites = h.renderer.callsOf(DrawKind::sprite);
  ASSERT_EQ(sprites.size(), 2u);
  EXPECT_DOUBLE_EQ(sprites[0].x, 2);  // the deeper one first
  EXPECT_DOUBLE_EQ(sprites[1].x, 1);
  EXPECT_EQ(h.renderer.callsOf(DrawKind::rect).size(), 2u);
}

TEST(Drawing, SpriteDrawCarriesFlipScaleAlphaAndTheWholeFrame) {
  Painter* p = nullptr;
  Harness h([&](engine::World& w) {
    p = &w.create<Painter>(50, 50);
    p->facingLeft = true;
    p->xscale = 2;
    p->alpha = 0.25;
    p->frame = 2.9999999;  // counts as frame 3
  });
  h.step();
  const auto s = h.renderer.callsOf(DrawKind::sprite).at(0);
  EXPECT_TRUE(s.flip);
  EXPECT_DOUBLE_EQ(s.xscale, 2);
  EXPECT_DOUBLE_EQ(s.alpha, 0.25);
  EXPECT_EQ(s.frame, 3);
}

// A renderer made for one picture (a headless screenshot) is gone after it; the world must not
// keep naming it, since a later snapshot would read freed memory.
TEST(Drawing, TheLastRendererIsForgottenOnceItIsGone) {
  Harness h([](engine::World& w) { w.create<Painter>(0, 0); });
  h.step();
  EXPECT_EQ(h.world().lastRenderer(), &h.renderer);
  {
    platform::RecordingRenderer once;
    h.runtime.step({}, once);
    EXPECT_EQ(h.world().lastRenderer(), &once);
  }
  EXPECT_EQ(h.world().lastRenderer(), nullptr);
  h.step();
  EXPECT_EQ(h.world().lastRenderer(), &h.renderer);

  // A copy is a renderer of its own.
  platform::RecordingRenderer copy = h.renderer;
  h.runtime.step({}, copy);
  EXPECT_EQ(h.world().lastRenderer(), &copy);
  EXPECT_NE(h.renderer.handle().get(), &copy);
}

// A picture shift moves what the world draws, never the overlay nor the view the rules read.
TEST(Drawing, APictureShiftMovesOnlyTheWorldsDrawing) {
  Harness h([&](engine::World& w) {
    w.create<Painter>(700, 100);
    w.view().x = 500;
    w.view().y = 40;
    w.setPictureShift([] { return engine::Shift{3, -2}; });
  });
  h.step();
  const auto sprites = h.renderer.callsOf(DrawKind::sprite);
  ASSERT_EQ(sprites.size(), 1u);
  EXPECT_DOUBLE_EQ(sprites[0].x, 203);
  EXPECT_DOUBLE_EQ(sprites[0].y, 58);
  const auto rects = h.renderer.callsOf(DrawKind::rect);
  ASSERT_EQ(rects.size(), 1u);
  EXPECT_DOUBLE_EQ(rects[0].x, 10);
  EXPECT_DOUBLE_EQ(rects[0].y, 20);
  EXPECT_DOUBLE_EQ(h.world().view().x, 500);
  EXPECT_DOUBLE_EQ(h.world().view().y, 40);
}

}  // namespace
}  // namespace hop::test
