// The game's one typeface, rasterised once into an atlas: Latin, Latin-1 and Cyrillic, so the
// Russian settings read as well as the English ones. Lays out lines into glyph quads.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

namespace gloop {

struct GlyphQuad {
  glm::vec2 min, max;      // pixels, y up, relative to the line's pen start on its baseline
  glm::vec2 uvMin, uvMax;  // atlas
};

class Font {
 public:
  Font();
  ~Font();
  // Reads a TrueType file and packs the atlas at `pixelHeight`; false with a reason.
  bool Load(const std::string& path, float pixelHeight, std::string* error);
  bool Loaded() const { return !_atlas.empty(); }

  int AtlasSize() const { return _atlasSize; }
  const std::vector<uint8_t>& Atlas() const { return _atlas; }
  float BakedHeight() const { return _pixelHeight; }
  // Above and below the baseline at the baked size.
  float Ascent() const { return _ascent; }
  float Descent() const { return _descent; }

  // Whether the atlas has a glyph of its own for the code point (missing ones draw as '?').
  bool HasGlyph(uint32_t codepoint) const;
  // Glyph quads of one line at `size` pixels; returns the pen advance (the line's width).
  float Layout(std::string_view utf8, float size, std::vector<GlyphQuad>* out) const;
  float Measure(std::string_view utf8, float size) const { return Layout(utf8, size, nullptr); }

  // Decodes one code point at `i` and moves past it; a broken sequence gives U+FFFD.
  static uint32_t NextCodepoint(std::string_view s, size_t& i);

 private:
  struct Impl;
  std::unique_ptr<Impl> _impl;
  std::vector<uint8_t> _atlas;
  int _atlasSize = 0;
  float _pixelHeight = 0.0f;
  float _ascent = 0.0f, _descent = 0.0f;
};

// Where the system keeps the game's typeface; empty when it is not installed.
std::string FindGameFont();

}  // namespace gloop
