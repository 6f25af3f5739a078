/*
 * Pins how the JSON wrappers refuse text: when it nests deeper than kMaxJsonDepth or has a syntax
 * error, they return a discarded value, and ParseJson also explains why in its error string. One
 * table drives ParseJson and ParseOrderedJson, so both must reach the same verdict on each text.
 */
#include "engine/JsonParse.h"

#include <gtest/gtest.h>

#include <string>

namespace gloop {
namespace {

// Brackets are balanced, so depth is the only possible fault: Nested(2) gives "[[]]".
std::string Nested(int levels, const char* open = "[", const char* close = "]") {
  std::string text;
  for (int i = 0; i < levels; ++i) text += open;
  for (int i = 0; i < levels; ++i) text += close;
  return text;
}

TEST(JsonParseTest, TheNestingLimitHoldsForArraysAndObjectsAndSyntaxErrorsNameTheirPlace) {
  struct Case {
    std::string text;
    bool ok;
    const char* why;
  };
  std::string objects;
  for (int i = 0; i < kMaxJsonDepth + 1; ++i) objects += "{\"a\": ";
  // One closing brace for each level opened above, with 1 as the innermost value.
  objects += "1" + std::string(kMaxJsonDepth + 1, '}');
  const Case cases[] = {
      {Nested(kMaxJsonDepth), true, ""},
      {Nested(kMaxJsonDepth + 1), false, "nested deeper than 64 levels"},
      {objects, false, "nested deeper than 64 levels"},
      // A hostile answer of about 100 KiB; refused without recursing through it.
      {Nested(50000), false, "nested deeper than 64 levels"},
      {"{\"objects\": [\n  {\"name\": \"A\"},\n  {\"name\" \"B\"}\n]}", false, "at line 3, column"},
      {"", false, "at line 1, column 1"},
      {"{\"a\": 1} trailing", false, "at line 1, column"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.substr(0, 60));
    std::string error;
    nlohmann::json doc = ParseJson(c.text, &error);
    EXPECT_EQ(!doc.is_discarded(), c.ok);
    if (!c.ok) {
      EXPECT_NE(error.find(c.why), std::string::npos) << error;
    }
    EXPECT_EQ(ParseOrderedJson(c.text).is_discarded(), !c.ok);
  }
  // An accepted text must give the same document as the library's own parser.
  EXPECT_EQ(ParseJson(R"({"b": [1, {"c": null}], "a": "x"})"), nlohmann::json::parse(R"({"b": [1, {"c": null}], "a": "x"})"));
}

}  // namespace
}  // namespace gloop
