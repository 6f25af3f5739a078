/*
 * Bakes a fixed set of characters from a TrueType file into one square single-channel atlas and
 * turns UTF-8 text into textured quads. Load must succeed first: it fills the atlas and the
 * per-range glyph tables that Layout later reads. Layout decodes the text with NextCodepoint, asks
 * HasGlyph whether a character can be drawn, and scales the baked metrics to the wanted size. The
 * range table ties these together, since the index of a range is also the index of its glyph
 * table.
 */
#include "render/Font.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <utility>

#include <stb_rect_pack.h>
#include <stb_truetype.h>

namespace gloop {

namespace {
// Covers first up to first + count - 1; 0x20 with 0x5F entries ends at 0x7E.
struct Range {
  uint32_t first, count;
};
// Basic Latin, Latin-1, Cyrillic and a few signs the interface uses (dashes, quotes, ellipsis, ×).
constexpr Range kRanges[] = {{0x20, 0x5F}, {0xA0, 0x60}, {0x400, 0x60}, {0x2010, 0x18}, {0xD7, 1}};
}  // namespace

struct Font::Impl {
  // The file's bytes must live as long as info, because stb_truetype keeps a pointer to them and
  // HasGlyph still looks glyphs up there.
  std::vector<uint8_t> ttf;
  std::vector<std::vector<stbtt_packedchar>> chars;  // per range
  stbtt_fontinfo info{};
  float scale = 1.0f;
};

Font::Font() : _impl(std::make_unique<Impl>()) {}
Font::~Font() = default;

bool Font::Load(const std::string& path, float pixelHeight, std::string* error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    if (error) *error = "cannot read the font '" + path + "'";
    return false;
  }
  _impl->ttf.assign(std::istreambuf_iterator<char>(in), {});
  if (_impl->ttf.empty() || !stbtt_InitFont(&_impl->info, _impl->ttf.data(), stbtt_GetFontOffsetForIndex(_impl->ttf.data(), 0))) {
    if (error) *error = "'" + path + "' is not a TrueType font";
    _impl->ttf.clear();
    return false;
  }
  _pixelHeight = pixelHeight;
  _impl->scale = stbtt_ScaleForPixelHeight(&_impl->info, pixelHeight);
  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(&_impl->info, &ascent, &descent, &gap);
  _ascent = float(ascent) * _impl->scale;
  // The font gives the descent as a negative number below the baseline; it is stored as a positive
  // distance.
  _descent = float(-descent) * _impl->scale;

  // Tries 512, 1024, 2048 and 4096 in turn and keeps the first size that holds every glyph, so a
  // small bake height does not cost a large texture.
  for (int size = 512; size <= 4096; size *= 2) {
    std::vector<uint8_t> atlas(size_t(size) * size);
    stbtt_pack_context pack;
    // The padding of 2 texels keeps linear filtering from picking up a neighbouring glyph.
    if (!stbtt_PackBegin(&pack, atlas.data(), size, size, 0, 2, nullptr)) break;
    stbtt_PackSetOversampling(&pack, 2, 2);
    _impl->chars.assign(std::size(kRanges), {});
    std::vector<stbtt_pack_range> ranges;
    for (size_t r = 0; r < std::size(kRanges); ++r) {
      // Sized before its address is taken: the packer writes through that pointer, so the table
      // must not be resized until packing ends.
      _impl->chars[r].resize(kRanges[r].count);
      stbtt_pack_range range{};
      range.font_size = pixelHeight;
      range.first_unicode_codepoint_in_range = int(kRanges[r].first);
      range.num_chars = int(kRanges[r].count);
      range.chardata_for_range = _impl->chars[r].data();
      ranges.push_back(range);
    }
    int ok = stbtt_PackFontRanges(&pack, _impl->ttf.data(), 0, ranges.data(), int(ranges.size()));
    stbtt_PackEnd(&pack);
    if (ok) {
      _atlas = std::move(atlas);
      _atlasSize = size;
      return true;
    }
  }
  if (error) *error = "the font's glyphs do not fit an atlas";
  return false;
}

// Both tests are needed: the font may hold a character that was not baked, and a baked range may
// include one the font lacks.
bool Font::HasGlyph(uint32_t codepoint) const {
  if (_impl->ttf.empty() || !stbtt_FindGlyphIndex(&_impl->info, int(codepoint))) return false;
  for (const Range& r : kRanges)
    if (codepoint >= r.first && codepoint < r.first + r.count) return true;
  return false;
}

uint32_t Font::NextCodepoint(std::string_view s, size_t& i) {
  unsigned char c = static_cast<unsigned char>(s[i++]);
  if (c < 0x80) return c;
  int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : -1;
  // A continuation byte in lead position: one byte is consumed, so decoding still moves forward.
  if (extra < 0) return 0xFFFD;
  // Keeps the payload bits of the lead byte: the mask is 0x1F, 0x0F or 0x07 for one, two or three
  // bytes to follow. For C3 A9, C3 gives 3, and 3 * 64 + 0x29 is 0xE9.
  uint32_t cp = c & (0x3F >> extra);
  for (int k = 0; k < extra; ++k) {
    // The byte that breaks the sequence is not consumed, so the next call starts on it and a valid
    // character there survives.
    if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return 0xFFFD;
    cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
  }
  return cp;
}

float Font::Layout(std::string_view utf8, float size, std::vector<GlyphQuad>* out) const {
  if (!Loaded()) return 0.0f;
  // Pen positions stay in baked pixels until the end; drawing at 24 from a bake of 48 makes k 0.5.
  float k = size / _pixelHeight;
  float x = 0.0f, y = 0.0f;
  for (size_t i = 0; i < utf8.size();) {
    uint32_t cp = NextCodepoint(utf8, i);
    if (cp == '\n' || cp == '\r') continue;
    if (!HasGlyph(cp)) cp = '?';
    for (size_t r = 0; r < std::size(kRanges); ++r) {
      if (cp < kRanges[r].first || cp >= kRanges[r].first + kRanges[r].count) continue;
      stbtt_aligned_quad q;
      stbtt_GetPackedQuad(_impl->chars[r].data(), _atlasSize, _atlasSize, int(cp - kRanges[r].first), &x, &y, &q, 0);
      // stb lays out with y down; the interface's pixels go up.
      if (out && cp != ' ')
        out->push_back({{q.x0 * k, -q.y1 * k}, {q.x1 * k, -q.y0 * k}, {q.s0, q.t1}, {q.s1, q.t0}});
      // Stops at the first range that holds the character. U+00D7 lies in two ranges and would
      // otherwise be drawn, and move the pen, twice.
      break;
    }
  }
  return x * k;
}

std::string FindGameFont() {
  const char* candidates[] = {
#ifdef GLOOP_FONT_PATH
      GLOOP_FONT_PATH,
#endif
      "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf",
      "/usr/share/fonts/truetype/comfortaa/Comfortaa-Regular.ttf",
  };
  // Order is preference: a path given at build time comes before the system ones, and bold before
  // regular.
  for (const char* path : candidates)
    if (std::filesystem::exists(path)) return path;
  return {};
}

}  // namespace gloop
