/*
 * Checks how FormatText fills numbered placeholders such as {0} from a list of arguments. Problems
 * are added to a list while the faulty part stays in the text as written, so a bad pattern still
 * gives a readable result.
 */
#include "engine/localization/TextFormat.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace gloop {
namespace {

TEST(TextFormat, PlaceholdersEscapesAndBrokenPatterns) {
  struct Case {
    const char* pattern;
    std::vector<std::string> arguments;
    const char* expected;
    size_t problems;
  };
  // Doubled braces stand for single ones: "{{{0}}}" is read as "{{", "{0}" and "}}", which gives
  // "{v}". Unused arguments are no problem. A lone brace counts as one problem and reading goes on
  // after it, so "a { b {0}" still gets its argument.
  const Case cases[] = {
      {"Room {0}{1}", {"A", "7"}, "Room A7", 0},
      {"{1} before {0}, {1} again", {"x", "y"}, "y before x, y again", 0},
      {"plain text", {"unused"}, "plain text", 0},
      {"", {}, "", 0},
      {"{{0}} is literal", {"no"}, "{0} is literal", 0},
      {"{{{0}}}", {"v"}, "{v}", 0},
      {"Коины: {0}", {"250"}, "Коины: 250", 0},
      {"{0}", {"{1}"}, "{1}", 0},  // an argument is inserted as is, never formatted again
      {"{10}", {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "ten"}, "ten", 0},
      // Problems keep the text as written so the player still reads something sensible.
      {"Missing {2} here", {"a"}, "Missing {2} here", 1},
      {"{0} and {1}", {}, "{0} and {1}", 2},
      {"Money {0:N2}", {"5"}, "Money {0:N2}", 1},
      {"{ 0}", {"5"}, "{ 0}", 1},
      {"{}", {"5"}, "{}", 1},
      {"open { only", {"5"}, "open { only", 1},
      {"close } only", {"5"}, "close } only", 1},
      {"trailing {", {}, "trailing {", 1},
      {"a { b {0}", {"X"}, "a { b X", 1},
      {"{99999999999999999999}", {}, "{99999999999999999999}", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pattern);
    // Starts empty for each row, so the count belongs to one pattern.
    std::vector<std::string> problems;
    EXPECT_EQ(FormatText(c.pattern, c.arguments, &problems), c.expected);
    EXPECT_EQ(problems.size(), c.problems);
  }
}

TEST(TextFormat, ProblemNamesThePlaceholder) {
  std::vector<std::string> problems;
  FormatText("Level {3}", {"a"}, &problems);
  // Stops the test here if the list is empty, before its first item is read.
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_NE(problems[0].find("{3}"), std::string::npos) << problems[0];
}

}  // namespace
}  // namespace gloop
