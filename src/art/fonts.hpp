#pragma once
// The game's fonts: which face and size each role uses, and glyph atlases baked from the
// DejaVu faces with stb_truetype at whatever pixel scale a renderer draws at.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "art/image.hpp"

namespace hop::art {

enum class Font { title, counter, time, caption, label, large, small, body, count };

struct FontFace {
  std::string_view file;  // a DejaVu face's file name, looked up in the system font folders
  double size;            // line height in world units at scale 1
};

FontFace fontFace(Font font);

struct Glyph {
  // Quad relative to the pen position on the baseline, in pixels (y grows downward).
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  // Rectangle in the atlas, in pixels.
  int ax = 0, ay = 0, aw = 0, ah = 0;
  float advance = 0;  // pixels
};

class FontAtlas {
 public:
  // Bakes the printable ASCII range and Latin-1 letters of `font` at `pixelsPerUnit`.
  // Returns nothing when the face's file cannot be found or read; callers then skip text.
  static std::optional<FontAtlas> bake(Font font, double pixelsPerUnit);

  const Image& image() const { return image_; }  // white glyphs; coverage in alpha
  double ascent() const { return ascent_; }      // pixels from the top of a line to its baseline
  double lineHeight() const { return lineHeight_; }
  double pixelsPerUnit() const { return ppu_; }
  // The glyph for a code point, or for '?' when the atlas lacks it.
  const Glyph& glyph(char32_t codepoint) const;
  // Width in pixels of one line of UTF-8 text (kerning included).
  double measure(std::string_view utf8) const;
  double kern(char32_t a, char32_t b) const;

 private:
  Image image_;
  double ascent_ = 0, lineHeight_ = 0, ppu_ = 1;
  std::vector<char32_t> codepoints_;  // sorted
  std::vector<Glyph> glyphs_;         // parallel to codepoints_
  struct Face;                        // the face's file and its parsed tables
  std::shared_ptr<const Face> face_;  // kept for kerning look-ups; shared so copies stay valid
  double scale_ = 1;                  // font units to pixels
  char32_t resolve(char32_t codepoint) const;  // the code point whose glyph stands for it
};

// Decodes UTF-8 into code points; bad bytes become U+FFFD.
std::u32string decodeUtf8(std::string_view text);

}  // namespace hop::art
