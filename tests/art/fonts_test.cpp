// The font roles, UTF-8 decoding, and the glyph atlases baked from the DejaVu faces.
#include "art/fonts.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "platform/renderer.hpp"
#include "test_names.hpp"

namespace hop::art {
namespace {

// U+FFFD is Unicode's replacement character, which the cases below expect wherever bytes do not
// decode.
constexpr char32_t kBad = 0xFFFD;

// The input is a std::string rather than a C string, so a case can hold a zero byte in the middle
// and still be decoded to its end.
struct Utf8Case {
  const char* name;
  std::string bytes;
  std::u32string expected;
};

class DecodeUtf8 : public ::testing::TestWithParam<Utf8Case> {};

TEST_P(DecodeUtf8, DecodesGoodSequencesAndReplacesBadBytes) {
  EXPECT_EQ(decodeUtf8(GetParam().bytes), GetParam().expected);
}

// Bytes that cannot start or continue a valid sequence become one kBad each: E0 80 AF gives three,
// because 80 may not follow E0. A sequence that begins well but is cut short becomes a single
// kBad, so E2 82 followed by A gives kBad and then A, with the letter kept. That literal is split
// in two because a hex escape would otherwise take the A as another digit. The embedded zero needs
// its length of 3 spelled out, or the string would end after the a.
INSTANTIATE_TEST_SUITE_P(
    Cases, DecodeUtf8,
    ::testing::Values(Utf8Case{"empty", "", U""}, Utf8Case{"ascii", "Hop 1!", U"Hop 1!"},
                      Utf8Case{"twoBytes", "\xC3\xA9t\xC3\xA9", U"\u00E9t\u00E9"},
                      Utf8Case{"threeBytes", "\xE2\x82\xAC", U"\u20AC"},
                      Utf8Case{"fourBytes", "\xF0\x9F\x98\x80", U"\U0001F600"},
                      Utf8Case{"loneContinuation", "a\x80z", {U'a', kBad, U'z'}},
                      Utf8Case{"overlongSlash", "\xC0\xAF", {kBad, kBad}},
                      Utf8Case{"overlongThree", "\xE0\x80\xAF", {kBad, kBad, kBad}},
                      Utf8Case{"surrogate", "\xED\xA0\x80", {kBad, kBad, kBad}},
                      Utf8Case{"pastUnicode", "\xF4\x90\x80\x80", {kBad, kBad, kBad, kBad}},
                      Utf8Case{"invalidLead", "\xFF\xF5x", {kBad, kBad, U'x'}},
                      Utf8Case{"cutShortThenAscii",
                               "\xE2\x82"
                               "A",
                               {kBad, U'A'}},
                      Utf8Case{"cutShortAtEnd", "ok\xF0\x9F\x98", {U'o', U'k', kBad}},
                      Utf8Case{"embeddedNul", std::string("a\0b", 3), {U'a', U'\0', U'b'}}),
    test::nameFrom(&Utf8Case::name));

TEST(FontFaces, EveryRoleNamesADejaVuFaceAtAUsableSize) {
  for (int i = 0; i < static_cast<int>(Font::count); ++i) {
    const FontFace face = fontFace(static_cast<Font>(i));
    EXPECT_TRUE(face.file.starts_with("DejaVu") && face.file.ends_with(".ttf")) << i;
    EXPECT_GE(face.size, 8) << i;
    EXPECT_LE(face.size, 64) << i;
    // Title is left out because it cannot be smaller than itself; every other role must be
    // strictly smaller.
    if (static_cast<Font>(i) != Font::title) {
      EXPECT_LT(face.size, fontFace(Font::title).size);
    }
  }
  EXPECT_LT(fontFace(Font::small).size, fontFace(Font::body).size);
  // A stray value falls back to a real face instead of reading past the table.
  EXPECT_FALSE(fontFace(static_cast<Font>(99)).file.empty());
}

class FontAtlasTest : public ::testing::Test {
 protected:
  void SetUp() override {
    atlas_ = FontAtlas::bake(Font::body, 3);
    // A skip raised in SetUp also keeps the test body from running, so the tests of this fixture
    // use atlas_ without checking it.
    if (!atlas_) GTEST_SKIP() << "DejaVu fonts are not installed";
  }
  std::optional<FontAtlas> atlas_;
};

TEST_F(FontAtlasTest, BakesAtTheRequestedPixelHeight) {
  EXPECT_DOUBLE_EQ(atlas_->pixelsPerUnit(), 3);
  EXPECT_DOUBLE_EQ(atlas_->lineHeight(), fontFace(Font::body).size * 3);
  EXPECT_GT(atlas_->ascent(), atlas_->lineHeight() / 2);
  EXPECT_LT(atlas_->ascent(), atlas_->lineHeight());
}

TEST_F(FontAtlasTest, GlyphsCoverAsciiAndLatin1WithInkInTheAtlas) {
  const Image& img = atlas_->image();
  // The tilde is the last printable ASCII character and U+00FF the last of Latin-1, so the upper
  // ends of both ranges are tried.
  for (char32_t c : {U'A', U'g', U'~', U'\u00E9', U'\u00FF', U'\u00BF'}) {
    const Glyph& g = atlas_->glyph(c);
    // These are assertions, not expectations, because the pixel loops below read the glyph's box
    // and must not run past the image.
    ASSERT_GT(g.aw, 0) << static_cast<int>(c);
    ASSERT_GT(g.ah, 0);
    ASSERT_LE(g.ax + g.aw, img.width);
    ASSERT_LE(g.ay + g.ah, img.height);
    // The drawn quad is as wide as the glyph's box in the atlas, one atlas pixel to one unit of
    // the quad.
    EXPECT_FLOAT_EQ(g.x1 - g.x0, static_cast<float>(g.aw));
    int maxCoverage = 0;
    for (int y = g.ay; y < g.ay + g.ah; ++y) {
      for (int x = g.ax; x < g.ax + g.aw; ++x) {
        const std::uint8_t* p = img.at(x, y);
        // The bitwise and is 255 only when all three colour channels are 255.
        ASSERT_EQ(p[0] & p[1] & p[2], 255);  // white, coverage in alpha
        maxCoverage = std::max<int>(maxCoverage, p[3]);
      }
    }
    EXPECT_GE(maxCoverage, 200) << static_cast<int>(c);
    EXPECT_GT(g.advance, 0);
  }
  const Glyph& space = atlas_->glyph(U' ');
  EXPECT_GT(space.advance, 0);
  // The product is zero when either side is, so a space may keep a width or a height but has no
  // area to draw.
  EXPECT_EQ(space.aw * space.ah, 0);
}

TEST_F(FontAtlasTest, CodePointsOutsideTheAtlasFallBackToQuestionMark) {
  const Glyph& question = atlas_->glyph(U'?');
  for (char32_t c : {U'\u4E2D', U'\u2014', U'\U0001F600', U'\x7F', U'\x01'}) {
    const Glyph& g = atlas_->glyph(c);
    // The same corner in the atlas means the same picture, so position and advance are enough to
    // recognise the question mark.
    EXPECT_EQ(g.ax, question.ax) << static_cast<int>(c);
    EXPECT_EQ(g.ay, question.ay);
    EXPECT_FLOAT_EQ(g.advance, question.advance);
  }
}

TEST_F(FontAtlasTest, MeasureAddsAdvancesAndKerning) {
  const double av = atlas_->kern(U'A', U'V');
  EXPECT_LT(av, 0);  // DejaVu tucks V under A
  // The kerning is negative and is added, so the pair measures narrower than its two advances.
  EXPECT_NEAR(atlas_->measure("AV"), atlas_->glyph(U'A').advance + atlas_->glyph(U'V').advance + av,
              1e-4);
  EXPECT_DOUBLE_EQ(atlas_->measure(""), 0);
  // A bad byte measures as whatever stands in for it, never as nothing.
  EXPECT_GT(atlas_->measure("\xFF"), 0);
  // Two bytes, one code point: the width is that of a single glyph.
  EXPECT_NEAR(atlas_->measure("\xC3\xA9"), atlas_->glyph(U'\u00E9').advance, 1e-4);
}

TEST_F(FontAtlasTest, CopiesKeepTheirKerningAfterTheOriginalIsGone) {
  // The copy outlives the inner scope, so kerning that still leaned on the original's data would
  // fail here.
  std::optional<FontAtlas> copy;
  {
    const std::optional<FontAtlas> original = FontAtlas::bake(Font::title, 1);
    ASSERT_TRUE(original);
    copy = *original;
  }
  EXPECT_LT(copy->kern(U'A', U'V'), 0);
  EXPECT_GT(copy->measure("AVA"), 0);
}

TEST(FontAtlasBake, WidthsScaleWithPixelsPerUnit) {
  const auto small = FontAtlas::bake(Font::caption, 1.5);
  const auto big = FontAtlas::bake(Font::caption, 4.5);
  if (!small || !big) GTEST_SKIP() << "DejaVu fonts are not installed";
  const std::string text = "Sword soldiers: 12 / Ärger";
  // Dividing by the pixels per unit brings both widths back to world units, where 1.5 and 4.5 must
  // agree.
  EXPECT_NEAR(big->measure(text) / 4.5, small->measure(text) / 1.5, 1e-3);
  EXPECT_NEAR(platform::textWidth(Font::caption, text), small->measure(text) / 1.5, 1e-3);
}

TEST(FontAtlasBake, BadScalesGiveNothingAndHugeOnesStayBounded) {
  // The refused scales come before the skip because they must give nothing whether or not the
  // fonts are installed. NaN has its own line since it compares false with everything and would
  // slip past a plain test for zero or less.
  EXPECT_FALSE(FontAtlas::bake(Font::body, 0));
  EXPECT_FALSE(FontAtlas::bake(Font::body, -2));
  EXPECT_FALSE(FontAtlas::bake(Font::body, std::numeric_limits<double>::quiet_NaN()));
  EXPECT_FALSE(FontAtlas::bake(Font::body, std::numeric_limits<double>::infinity()));
  const auto huge = FontAtlas::bake(Font::title, 1000);
  if (!huge) GTEST_SKIP() << "DejaVu fonts are not installed";
  // Capped: the renderer then scales the glyphs by the atlas's own pixels per unit.
  EXPECT_LE(huge->lineHeight(), 400);
  // The atlas must report the scale it really used, not the 1000 asked for: with a face size of at
  // least 8, a line of at most 400 pixels means no more than 50 pixels per unit.
  EXPECT_NEAR(huge->pixelsPerUnit(), huge->lineHeight() / fontFace(Font::title).size, 1e-9);
  EXPECT_LE(huge->image().width, 8192);
}

TEST(TextWidth, IsZeroForNothingAndGrowsWithText) {
  // Empty text has no width even without fonts, so this is checked before the skip.
  EXPECT_DOUBLE_EQ(platform::textWidth(Font::body, ""), 0);
  if (!FontAtlas::bake(Font::body, 1)) GTEST_SKIP() << "DejaVu fonts are not installed";
  const double one = platform::textWidth(Font::body, "0");
  EXPECT_GT(one, 0);
  // Four equal digits measure exactly four advances, so no kerning may come between zeros.
  EXPECT_NEAR(platform::textWidth(Font::body, "0000"), 4 * one, 1e-6);
  EXPECT_GT(platform::textWidth(Font::title, "0"), one);
}

}  // namespace
}  // namespace hop::art
