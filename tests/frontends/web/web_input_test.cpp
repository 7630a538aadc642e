// The browser's input translation and text painting, which have no browser code in them.
#include "frontends/web/web_input.hpp"

#include <gtest/gtest.h>

#include "frontends/web/text_image.hpp"

namespace hop::platform {
namespace {

using T = InputEvent::Type;

TEST(WebInput, KeysNeedTheLastHolderUpAndIgnoreRepeats) {
  WebInput in;
  // Both codes drive one action, so the second press and the repeat add no event, and letting go
  // of one while the other is held adds no keyUp. The result tells whether the code is one it
  // handles, not whether an event was queued.
  EXPECT_TRUE(in.key("ArrowLeft", true, false));
  EXPECT_TRUE(in.key("KeyA", true, false));
  EXPECT_TRUE(in.key("KeyA", true, true));
  EXPECT_TRUE(in.key("ArrowLeft", false, false));
  EXPECT_FALSE(in.key("KeyQ", true, false));
  auto f = in.take();
  ASSERT_EQ(f.events.size(), 1u);
  EXPECT_EQ(f.events[0].type, T::keyDown);
  in.key("KeyA", false, false);
  // take empties the queue, so this batch holds just the keyUp.
  f = in.take();
  ASSERT_EQ(f.events.size(), 1u);
  EXPECT_EQ(f.events[0].type, T::keyUp);
}

TEST(WebInput, FirstFingerIsPrimaryAndPositionsMapThroughTheLetterbox) {
  WebInput in;
  // The canvas and the virtual screen have the same proportions, so there are no bars and the
  // scale is 844 / 600: 422 maps to 300 and 84.4 to 60.
  in.setGeometry(844, 390, 600, 277.25118483412325);
  in.touchStart(5, 422, 195);
  in.touchStart(9, 84.4, 390);
  in.touchEnd(5, 0, 0);
  in.touchStart(11, 0, 0);  // primary is free again
  in.touchMove(77, 1, 1);   // unknown: ignored
  auto f = in.take();
  ASSERT_EQ(f.events.size(), 4u);
  EXPECT_TRUE(f.events[0].primary);
  EXPECT_NEAR(f.events[0].x, 300, 1e-9);
  EXPECT_NEAR(f.events[0].y, 277.25118483412325 / 2, 1e-6);
  EXPECT_FALSE(f.events[1].primary);
  EXPECT_NEAR(f.events[1].x, 60, 1e-9);
  EXPECT_NE(f.events[0].finger, f.events[1].finger);
  EXPECT_EQ(f.events[2].type, T::fingerUp);
  // Finger 9 is still down but was not promoted when 5 lifted; the next new touch becomes primary.
  EXPECT_TRUE(f.events[3].primary);
}

TEST(WebInput, LetterboxedCanvas) {
  WebInput in;
  in.setGeometry(1000, 300, 600, 300);  // pillarboxed: 600 px wide, 200 px left bar
  in.touchStart(1, 200, 0);
  auto f = in.take();
  EXPECT_NEAR(f.events[0].x, 0, 1e-9);
}

TEST(WebInput, ReleaseAllForgetsFingersAndKeys) {
  WebInput in;
  in.key("Space", true, false);
  in.touchStart(1, 10, 10);
  in.mouseDown(5, 5);
  in.releaseAll();
  // The finger and the mouse button are already forgotten, so these three calls queue nothing.
  in.touchMove(1, 20, 20);
  in.touchEnd(1, 20, 20);
  in.mouseUp(5, 5);
  // Counts as a fresh press because the earlier hold was dropped; otherwise Space would still be
  // held and give no event.
  in.key("Space", true, false);
  auto f = in.take();
  ASSERT_EQ(f.events.size(), 5u);
  EXPECT_EQ(f.events[3].type, T::releaseAll);
  EXPECT_EQ(f.events[4].type, T::keyDown);
  EXPECT_FALSE(f.events[2].primary);  // mouse came second
}

TEST(TextImage, PaintsCoverageInOneColour) {
  auto atlas = hop::art::FontAtlas::bake(hop::art::Font::body, 3);
  ASSERT_TRUE(atlas);
  auto t = paintText(*atlas, "Hi!", {10, 20, 30});
  ASSERT_FALSE(t.image.empty());
  EXPECT_NEAR(t.advance, atlas->measure("Hi!"), 1e-3);
  int covered = 0;
  for (int i = 0; i < t.image.width * t.image.height; ++i) {
    const auto* p = &t.image.rgba[static_cast<std::size_t>(i) * 4];
    // The colour is the same in every pixel, even uncovered ones; alpha alone carries the glyph
    // shapes.
    EXPECT_EQ(p[0], 10);
    EXPECT_EQ(p[2], 30);
    covered += p[3] > 128;
  }
  EXPECT_GT(covered, 20);
  // Spaces cover no pixels, so they give an empty image just as an empty string does.
  EXPECT_TRUE(paintText(*atlas, "   ", {0, 0, 0}).image.empty());
  EXPECT_TRUE(paintText(*atlas, "", {0, 0, 0}).image.empty());
}

}  // namespace
}  // namespace hop::platform
