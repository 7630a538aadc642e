// The recording renderer keeps the calls of the current picture for tests to inspect.
#include "platform/headless/recording_renderer.hpp"

#include <gtest/gtest.h>

namespace hop::platform {
namespace {

// Feeds draw calls to a RecordingRenderer and reads them back as data, with no pixels involved.
// Drawing goes between begin and end; calls(), callsOf() and findText() then look at what was
// kept, and the next begin empties that list. Snapshot ids live outside the list, so they can be
// taken before a picture starts.
TEST(RecordingRenderer, RecordsEachCallOfThePictureInOrder) {
  RecordingRenderer r;
  r.begin(600, 337.5, Color{1, 2, 3});
  SpriteDraw s;
  s.sprite = 4;
  s.frame = 2;
  s.x = 10;
  s.y = 20;
  s.flip = true;
  s.alpha = 0.5;
  r.sprite(s);
  TextDraw t;
  t.font = art::Font::counter;
  t.text = "120";
  t.x = 533;
  t.y = 19;
  t.align = HAlign::right;
  r.text(t);
  r.rect(40, 66, 120, 91, Color{0, 0, 0}, 0.7);
  r.end();

  ASSERT_EQ(r.calls().size(), 3u);
  EXPECT_EQ(r.calls()[0].kind, DrawKind::sprite);
  EXPECT_EQ(r.calls()[0].sprite, 4);
  EXPECT_EQ(r.calls()[0].frame, 2);
  EXPECT_TRUE(r.calls()[0].flip);
  EXPECT_DOUBLE_EQ(r.calls()[0].alpha, 0.5);
  // ASSERT_NE stops the test on a null result, which findText gives when no call has that text,
  // before the pointer is used.
  const DrawCall* text = r.findText("120");
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->font, art::Font::counter);
  EXPECT_EQ(text->align, HAlign::right);
  EXPECT_DOUBLE_EQ(text->x, 533);
  EXPECT_EQ(r.callsOf(DrawKind::rect).size(), 1u);
  EXPECT_DOUBLE_EQ(r.calls()[2].x2, 120);
  EXPECT_EQ(r.clearColor(), (Color{1, 2, 3}));
  EXPECT_EQ(r.pictures(), 1);

  r.begin(600, 337.5, Color{});
  EXPECT_TRUE(r.calls().empty());
  EXPECT_EQ(r.findText("120"), nullptr);
}

TEST(RecordingRenderer, BarRecordsTheClampedFractionAndBlendedFill) {
  RecordingRenderer r;
  r.begin(600, 337.5, Color{});
  r.bar(0, 0, 100, 5, 0.5, Color{0, 0, 0}, Color{128, 0, 0}, Color{255, 0, 0});
  // A fraction of 4 is kept as 1, so the fill is the plain full colour.
  r.bar(0, 0, 100, 5, 4, Color{0, 0, 0}, Color{128, 0, 0}, Color{255, 0, 0});
  const auto bars = r.callsOf(DrawKind::bar);
  ASSERT_EQ(bars.size(), 2u);
  EXPECT_DOUBLE_EQ(bars[0].fraction, 0.5);
  // Halfway between 128 and 255 is 191.5, recorded as 192, so the blend rounds instead of
  // truncating.
  EXPECT_EQ(bars[0].color, (Color{192, 0, 0}));
  EXPECT_DOUBLE_EQ(bars[1].fraction, 1);
  EXPECT_EQ(bars[1].color, (Color{255, 0, 0}));
}

TEST(RecordingRenderer, SnapshotsGetFreshIdsAndCanBeFreed) {
  RecordingRenderer r;
  const SnapshotId a = r.snapshot(), b = r.snapshot();
  EXPECT_NE(a, b);
  r.freeSnapshot(a);
  // Freeing a must leave b listed and still drawable, as the next picture shows.
  EXPECT_EQ(r.liveSnapshots(), std::vector<SnapshotId>{b});
  r.begin(600, 337.5, Color{});
  r.drawSnapshot(b, 0, 0, 600, 337.5, 0.8);
  ASSERT_EQ(r.callsOf(DrawKind::snapshot).size(), 1u);
  EXPECT_EQ(r.calls()[0].snapshot, b);
}

}  // namespace
}  // namespace hop::platform
