/*
 * Checks UTF-8 decoding by itself, then the game font loaded from disk. Glyphs are told apart by
 * their atlas position, so a fallback shows up as the same uvMin as '?'.
 */
#include <gtest/gtest.h>

#include "render/Font.h"

namespace gloop {
namespace {

TEST(FontTest, DecodesUtf8AndMarksBrokenSequences) {
  struct Case {
    std::string text;
    std::vector<uint32_t> codepoints;
  };
  // A lone lead byte and a stray continuation byte each give one U+FFFD, and the 'A' after a
  // broken lead is kept. That literal is split because "\xD0A" would parse as one hex escape.
  for (const Case& c : {Case{"Az", {'A', 'z'}}, Case{"Ёж", {0x401, 0x436}}, Case{"\xE2\x80\xA6", {0x2026}},
                        Case{"\xD0", {0xFFFD}}, Case{"\xD0" "A", {0xFFFD, 'A'}}, Case{"\x80", {0xFFFD}}}) {
    SCOPED_TRACE(c.text);
    std::vector<uint32_t> got;
    // NextCodepoint moves i itself; a call that left it in place would loop forever.
    for (size_t i = 0; i < c.text.size();) got.push_back(Font::NextCodepoint(c.text, i));
    EXPECT_EQ(got, c.codepoints);
  }
}

TEST(FontTest, TheGameFontDrawsLatinAndCyrillicAndAQuestionMarkForTheRest) {
  std::string path = FindGameFont();
  ASSERT_FALSE(path.empty()) << "the game's font package is not installed";
  Font font;
  std::string error;
  ASSERT_TRUE(font.Load(path, 48.0f, &error)) << error;
  for (uint32_t cp : {uint32_t('A'), uint32_t('7'), 0x416u /* Ж */, 0x44Fu /* я */, 0x451u /* ё */})
    EXPECT_TRUE(font.HasGlyph(cp)) << cp;
  EXPECT_FALSE(font.HasGlyph(0x4E2Du)) << "no CJK in the atlas";

  std::vector<GlyphQuad> russian, latin, unknown, question;
  float width = font.Layout("Настройки", 48.0f, &russian);
  font.Layout("Settings", 48.0f, &latin);
  // These three bytes encode U+4E2D, the character HasGlyph has just denied.
  font.Layout("\xE4\xB8\xAD", 48.0f, &unknown);
  font.Layout("?", 48.0f, &question);
  // Nine letters in 18 bytes: one quad per codepoint, not per byte.
  ASSERT_EQ(russian.size(), 9u);
  EXPECT_GT(width, 150.0f);
  for (const GlyphQuad& q : russian) {
    EXPECT_GT(q.max.x, q.min.x);
    EXPECT_GT(q.max.y, q.min.y);
    EXPECT_NE(q.uvMin, question[0].uvMin) << "a Cyrillic letter must not fall back to '?'";
  }
  ASSERT_EQ(unknown.size(), 1u);
  EXPECT_EQ(unknown[0].uvMin, question[0].uvMin);
  EXPECT_NEAR(font.Measure("Settings", 24.0f) * 2.0f, font.Measure("Settings", 48.0f), 0.5f) << "sizes scale the line";

  Font missing;
  EXPECT_FALSE(missing.Load("/nonexistent/font.ttf", 48.0f, &error));
  EXPECT_NE(error.find("/nonexistent/font.ttf"), std::string::npos);
  // After a failed load, measuring still works and gives zero width.
  EXPECT_EQ(missing.Measure("abc", 20.0f), 0.0f);
}

}  // namespace
}  // namespace gloop
