/*
 * Finds a DejaVu face among the system fonts, rasterises a fixed set of code points into one
 * texture with stb_truetype, and answers glyph, kerning and width look-ups from the result. Baking
 * runs in a strict order: find and read the file, parse it, guess an atlas size, pack and grow
 * until it fits, then copy the metrics out. Later look-ups rely on the code points being sorted
 * and parallel to the glyphs, while kerning goes back to the parsed font that the atlas keeps
 * alive. Text comes in as UTF-8 and is decoded before it is measured.
 */
#include "art/fonts.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

// Our own private copies of stb_rect_pack and stb_truetype: static, so nothing else in the
// program can clash with them, and quiet, since their code is not ours to warn about.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wpedantic"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wunused-but-set-variable"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#define STBRP_STATIC
#define STB_RECT_PACK_IMPLEMENTATION
#include "stb_rect_pack.h"
#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include "stb_truetype.h"
#pragma GCC diagnostic pop

namespace hop::art {

// stbtt_fontinfo keeps a pointer into the file's bytes, so the two must live together, and `ttf`
// must not be resized once the font is initialised.
struct FontAtlas::Face {
  std::vector<std::uint8_t> ttf;
  stbtt_fontinfo info{};
};

namespace {

namespace fs = std::filesystem;

// Indexed by the value of Font, so the rows must follow the enum's order. A missing row would
// still compile, leaving an empty file name and a size of 0.
constexpr std::array<FontFace, static_cast<std::size_t>(Font::count)> kFaces{{
    {"DejaVuSans-Bold.ttf", 40},  // title
    {"DejaVuSans-Bold.ttf", 16},  // counter
    {"DejaVuSans.ttf", 16},       // time
    {"DejaVuSans.ttf", 14},       // caption
    {"DejaVuSans.ttf", 12},       // label
    {"DejaVuSans-Bold.ttf", 32},  // large
    {"DejaVuSans.ttf", 11},       // small
    {"DejaVuSans.ttf", 14},       // body
}};

constexpr char32_t kReplacement = 0xFFFD;
// Past this a glyph is drawn scaled up from the atlas; keeps a 4K title atlas affordable.
constexpr double kMaxPixelHeight = 320;
constexpr int kMaxAtlasSide = 8192;

// Tries the usual Debian folder first and walks the whole font tree only when that fails. The
// error_code overloads turn unreadable folders into an empty path instead of an exception.
fs::path findFontFile(std::string_view name) {
  std::error_code ec;
  const fs::path direct = fs::path("/usr/share/fonts/truetype/dejavu") / name;
  if (fs::is_regular_file(direct, ec)) return direct;
  fs::recursive_directory_iterator it("/usr/share/fonts",
                                      fs::directory_options::skip_permission_denied, ec);
  for (; !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
    if (it->path().filename() == name && it->is_regular_file(ec)) return it->path();
  }
  return {};
}

// An unreadable file and an empty one both come back as an empty vector, which bake treats as
// failure.
std::vector<std::uint8_t> readWholeFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return {};
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The list must stay in ascending order, because look-ups search it by bisection. The control
// codes 127 to 159 are skipped, and U+FFFD goes last, only when the face really has it: glyph
// index 0 means "missing".
std::vector<int> codepointsToBake(const stbtt_fontinfo& info) {
  std::vector<int> cps;
  for (int c = 32; c <= 126; ++c) cps.push_back(c);
  for (int c = 160; c <= 255; ++c) cps.push_back(c);
  if (stbtt_FindGlyphIndex(&info, static_cast<int>(kReplacement)) != 0) {
    cps.push_back(static_cast<int>(kReplacement));
  }
  return cps;
}

// Doubles from 64 and stops at kMaxAtlasSide even when `v` is larger: 174 gives 256, 9000 gives
// 8192.
int nextPowerOfTwo(int v) {
  int p = 64;
  while (p < v && p < kMaxAtlasSide) p *= 2;
  return p;
}

// A first guess at the atlas size from the glyphs' boxes; packing grows it when it misses.
std::pair<int, int> estimateAtlasSize(const stbtt_fontinfo& info, const std::vector<int>& cps,
                                      float scale) {
  double area = 0;
  for (int c : cps) {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetCodepointBitmapBox(&info, c, scale, scale, &x0, &y0, &x1, &y1);
    // Two extra pixels each way leave room for the gaps between packed glyphs.
    area += static_cast<double>(x1 - x0 + 2) * (y1 - y0 + 2);
  }
  const int side = nextPowerOfTwo(static_cast<int>(std::ceil(std::sqrt(area * 1.25))));
  // Halves the height when the glyphs plus a quarter of slack fill no more than half the square.
  // An area of 24000 becomes 30000, whose root rounds up to 174 and so to a side of 256; 30000 is
  // under 32768, so the guess is 256 by 128.
  return {side, area * 1.25 <= static_cast<double>(side) * side / 2 ? side / 2 : side};
}

// Makes one attempt at a given size. Both buffers are reset first, so a failed smaller attempt
// leaves nothing behind, and `chars` gets one slot per code point because stb writes through a
// bare pointer.
bool packInto(const std::vector<std::uint8_t>& ttf, std::vector<int>& cps, float pixelHeight, int w,
              int h, std::vector<std::uint8_t>& coverage, std::vector<stbtt_packedchar>& chars) {
  coverage.assign(static_cast<std::size_t>(w) * h, 0);
  chars.assign(cps.size(), stbtt_packedchar{});
  stbtt_pack_context pc;
  // Stride 0 means tightly packed rows; the 1 is the empty pixel kept between glyphs so that
  // neighbours don't bleed into each other.
  if (!stbtt_PackBegin(&pc, coverage.data(), w, h, 0, 1, nullptr)) return false;
  stbtt_PackSetOversampling(&pc, 1, 1);
  stbtt_pack_range range{};
  range.font_size = pixelHeight;
  range.array_of_unicode_codepoints = cps.data();
  range.num_chars = static_cast<int>(cps.size());
  range.chardata_for_range = chars.data();
  const int offset = stbtt_GetFontOffsetForIndex(ttf.data(), 0);
  // The packer returns 0 if even one glyph found no room, which is the signal to try a larger
  // atlas. PackEnd must run either way to free the context.
  const bool ok = offset >= 0 && stbtt_PackFontRanges(&pc, ttf.data(), 0, &range, 1) != 0;
  stbtt_PackEnd(&pc);
  return ok;
}

// Colour is white even where coverage is 0, so tinting needs only a multiply and filtered edges
// don't darken.
Image whiteWithCoverage(const std::vector<std::uint8_t>& coverage, int w, int h) {
  Image img(w, h);
  for (std::size_t i = 0; i < coverage.size(); ++i) {
    std::uint8_t* p = &img.rgba[i * 4];
    p[0] = p[1] = p[2] = 255;
    p[3] = coverage[i];
  }
  return img;
}

// Length of a well-formed sequence starting with `lead`, and the range its second byte must
// fall in (which rules out overlong forms, surrogates and code points past U+10FFFF).
struct LeadInfo {
  // 0 marks a byte that cannot start a sequence: a stray continuation byte, 0xC0, 0xC1, or 0xF5
  // and above.
  int length;
  std::uint8_t lo, hi;
};

LeadInfo leadInfo(std::uint8_t b) {
  if (b < 0x80) return {1, 0, 0};
  if (b >= 0xC2 && b <= 0xDF) return {2, 0x80, 0xBF};
  if (b == 0xE0) return {3, 0xA0, 0xBF};
  if (b == 0xED) return {3, 0x80, 0x9F};
  if (b >= 0xE1 && b <= 0xEF) return {3, 0x80, 0xBF};
  if (b == 0xF0) return {4, 0x90, 0xBF};
  if (b >= 0xF1 && b <= 0xF3) return {4, 0x80, 0xBF};
  if (b == 0xF4) return {4, 0x80, 0x8F};
  return {0, 0, 0};
}

}  // namespace

// Values outside the table, Font::count included, fall back to the body face.
FontFace fontFace(Font font) {
  const auto i = static_cast<std::size_t>(font);
  return i < kFaces.size() ? kFaces[i] : kFaces[static_cast<std::size_t>(Font::body)];
}

std::optional<FontAtlas> FontAtlas::bake(Font font, double pixelsPerUnit) {
  if (!std::isfinite(pixelsPerUnit) || pixelsPerUnit <= 0) return std::nullopt;
  const FontFace face = fontFace(font);
  const fs::path path = findFontFile(face.file);
  if (path.empty()) return std::nullopt;
  auto data = std::make_shared<Face>();
  data->ttf = readWholeFile(path);
  if (data->ttf.empty()) return std::nullopt;
  const int offset = stbtt_GetFontOffsetForIndex(data->ttf.data(), 0);
  if (offset < 0 || !stbtt_InitFont(&data->info, data->ttf.data(), offset)) return std::nullopt;

  // The cap changes the real scale: a 40-unit title at 10 pixels per unit asks for 400, gets 320,
  // and the atlas then reports 8 pixels per unit.
  const double pixelHeight = std::clamp(face.size * pixelsPerUnit, 1.0, kMaxPixelHeight);
  const float scale = stbtt_ScaleForPixelHeight(&data->info, static_cast<float>(pixelHeight));
  std::vector<int> cps = codepointsToBake(data->info);
  auto [w, h] = estimateAtlasSize(data->info, cps, scale);
  std::vector<std::uint8_t> coverage;
  std::vector<stbtt_packedchar> chars;
  // Each failure doubles the shorter side, or the width when they are equal: 256x128, 256x256,
  // 512x256. Both sides are powers of two, so neither can overshoot the limit, and the loop ends
  // once both reach it.
  while (!packInto(data->ttf, cps, static_cast<float>(pixelHeight), w, h, coverage, chars)) {
    if (w >= kMaxAtlasSide && h >= kMaxAtlasSide) return std::nullopt;
    (h < w ? h : w) *= 2;
  }

  FontAtlas atlas;
  atlas.image_ = whiteWithCoverage(coverage, w, h);
  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(&data->info, &ascent, &descent, &gap);
  atlas.scale_ = scale;
  atlas.ascent_ = ascent * static_cast<double>(scale);
  // stb scales a pixel height to span ascent to descent, so that height is the line height; the
  // font's own line gap is left out.
  atlas.lineHeight_ = pixelHeight;
  atlas.ppu_ = pixelHeight / face.size;
  for (std::size_t i = 0; i < cps.size(); ++i) {
    const stbtt_packedchar& c = chars[i];
    atlas.codepoints_.push_back(static_cast<char32_t>(cps[i]));
    atlas.glyphs_.push_back(
        Glyph{c.xoff, c.yoff, c.xoff2, c.yoff2, c.x0, c.y0, c.x1 - c.x0, c.y1 - c.y0, c.xadvance});
  }
  // Only the pointer moves, so the parsed tables still point at the same bytes. Copies of the
  // atlas share this one face.
  atlas.face_ = std::move(data);
  return atlas;
}

char32_t FontAtlas::resolve(char32_t codepoint) const {
  if (std::binary_search(codepoints_.begin(), codepoints_.end(), codepoint)) return codepoint;
  return U'?';
}

// An atlas that was never baked has no code points at all, so even '?' is missing and the blank,
// zero-width glyph is returned.
const Glyph& FontAtlas::glyph(char32_t codepoint) const {
  static const Glyph kNone{};
  auto it = std::lower_bound(codepoints_.begin(), codepoints_.end(), resolve(codepoint));
  if (it == codepoints_.end() || *it != resolve(codepoint)) return kNone;
  return glyphs_[static_cast<std::size_t>(it - codepoints_.begin())];
}

// Both sides are resolved first, so the kerning belongs to the glyphs that will stand in for them.
double FontAtlas::kern(char32_t a, char32_t b) const {
  if (!face_) return 0;
  const int k = stbtt_GetCodepointKernAdvance(&face_->info, static_cast<int>(resolve(a)),
                                              static_cast<int>(resolve(b)));
  return k * scale_;
}

double FontAtlas::measure(std::string_view utf8) const {
  const std::u32string cps = decodeUtf8(utf8);
  double width = 0;
  for (std::size_t i = 0; i < cps.size(); ++i) {
    width += glyph(cps[i]).advance;
    if (i + 1 < cps.size()) width += kern(cps[i], cps[i + 1]);
  }
  return width;
}

// Never throws away input silently: each byte ends up in a code point or under a replacement. One
// code point per byte is the upper bound, hence the reserve.
std::u32string decodeUtf8(std::string_view text) {
  std::u32string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<std::uint8_t>(text[i]);
    const LeadInfo li = leadInfo(lead);
    if (li.length == 1) {
      out.push_back(lead);
      ++i;
      continue;
    }
    if (li.length == 0) {
      out.push_back(kReplacement);
      ++i;
      continue;
    }
    // Masks off the length bits of the lead byte. For E2 82 AC the mask 0x0F leaves 2, then 0x82,
    // then 0x20AC, the euro sign.
    char32_t cp = lead & (0xFF >> (li.length + 1));
    std::size_t n = 1;
    for (; n < static_cast<std::size_t>(li.length) && i + n < text.size(); ++n) {
      const auto b = static_cast<std::uint8_t>(text[i + n]);
      const std::uint8_t lo = n == 1 ? li.lo : 0x80, hi = n == 1 ? li.hi : 0xBF;
      if (b < lo || b > hi) break;
      cp = (cp << 6) | (b & 0x3F);
    }
    // A cut-short sequence becomes one replacement; the byte that broke it starts afresh.
    out.push_back(n == static_cast<std::size_t>(li.length) ? cp : kReplacement);
    // `n` is at least 1, so the loop always advances. E2 82 41 consumes two bytes as one U+FFFD
    // and then reads 41 as 'A'.
    i += n;
  }
  return out;
}

}  // namespace hop::art
