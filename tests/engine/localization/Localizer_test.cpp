/*
 * Checks that texts are found by table, entry and selected locale, and what the player sees when
 * something is missing. Each test gets a temporary folder with one UI table and an empty
 * Localizer, and calls LoadFolder itself when it needs texts. A lookup falls back from the
 * selected locale to English and then to the "table/entry" key, with a warning. Captured log lines
 * are checked as closely as the results, since a warning is how a bad table or a gap shows up.
 */
#include "engine/localization/Localizer.h"

#include <gtest/gtest.h>

#include "TempFolder.h"
#include <stdlib.h>

#include <filesystem>
#include <iterator>
#include <string>

#include "engine/Files.h"
#include "engine/Log.h"

namespace gloop {
namespace {

namespace fs = std::filesystem;


// The gaps are deliberate: NewOnly and Blank have no usable Russian, and NoEn has no English to
// fall back on.
const char* kUiTable = R"({"table": "UI", "entries": {
  "Play":    {"en": "Play", "ru": "Играть", "it": "Gioca"},
  "Coins":   {"en": "Coins: {0}", "ru": "Монеты: {0}", "it": "Monete: {0}"},
  "NewOnly": {"en": "Only in English"},
  "Blank":   {"en": "English text", "ru": ""},
  "NoEn":    {"ru": "Только по-русски"}
}})";

class LocalizerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetStderr(false);
    // Written but not loaded, so tests can look at the state before loading or add more files
    // first.
    dir.Write("UI.json", kUiTable);
  }
  void TearDown() override { Log::SetStderr(true); }
  TempFolder dir;
  Localizer localizer;
};

// The locales are known without loading any table. Their order matters because a locale is
// selected by its index: 0 is English, 1 Russian, 2 Italian.
TEST_F(LocalizerTest, LocalesInSavedOrderWithTheirOwnNames) {
  ASSERT_EQ(localizer.Locales().size(), 3u);
  const char* codes[] = {"en", "ru", "it"};
  const char* names[] = {"English", "Русский", "Italiano"};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(localizer.Locales()[i].code, codes[i]);
    EXPECT_EQ(localizer.Locales()[i].displayName, names[i]);
  }
}

TEST_F(LocalizerTest, TextForTheSelectedLocaleWithFallbacks) {
  EXPECT_FALSE(localizer.IsInitialized());
  EXPECT_EQ(localizer.LoadFolder(dir.path), 1);
  EXPECT_TRUE(localizer.IsInitialized());
  struct Case {
    int locale;
    LocalizedString text;
    const char* expected;
    const char* warning;  // nullptr: none
  };
  // Lookup tries the selected locale, then English, then gives the key. NoEn in Italian finds
  // neither and becomes "UI/NoEn", while in Russian it is found directly and raises no warning. A
  // missing argument leaves its placeholder in the text.
  const Case cases[] = {
      {0, {"UI", "Play", {}}, "Play", nullptr},
      {1, {"UI", "Play", {}}, "Играть", nullptr},
      {2, {"UI", "Coins", {"12"}}, "Monete: 12", nullptr},
      {1, {"UI", "NewOnly", {}}, "Only in English", "no 'ru' translation"},
      {1, {"UI", "Blank", {}}, "English text", "no 'ru' translation"},  // empty counts as untranslated
      {2, {"UI", "NoEn", {}}, "UI/NoEn", "'UI/NoEn' is missing"},
      {1, {"UI", "NoEn", {}}, "Только по-русски", nullptr},
      {0, {"UI", "Nope", {}}, "UI/Nope", "'UI/Nope' is missing"},
      {0, {"Shop", "Buy", {}}, "Shop/Buy", "no table 'Shop'"},
      {0, {"UI", "Coins", {}}, "Coins: {0}", "no argument for '{0}'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.table + "/" + c.text.entry + " in locale " + std::to_string(c.locale));
    localizer.SetSelectedLocale(c.locale);
    // A new capture for each row keeps one row's warning from counting for the next.
    LogCapture log;
    EXPECT_EQ(localizer.Get(c.text), c.expected);
    if (c.warning)
      EXPECT_TRUE(log.Contains(LogLevel::Warning, c.warning));
    else
      EXPECT_TRUE(log.Lines().empty()) << log.Lines().front().text;
  }
}

TEST_F(LocalizerTest, RepeatedLookupOfAMissingTextWarnsOnce) {
  localizer.LoadFolder(dir.path);
  LogCapture log;
  // Screens may ask for the same text each frame, and that must not flood the log.
  for (int frame = 0; frame < 3; ++frame) EXPECT_EQ(localizer.Get({"UI", "Nope", {}}), "UI/Nope");
  EXPECT_EQ(log.Count("UI/Nope"), 1u);
}

// An index outside 0..2 is refused and keeps the current locale. Choosing the current locale again
// is accepted but raises nothing, so listeners don't rebuild their texts for no reason.
TEST_F(LocalizerTest, LocaleChangedRaisedOncePerRealChange) {
  int raised = 0;
  Connection c = localizer.LocaleChanged.Subscribe([&] { ++raised; });
  struct Step {
    int index;
    bool accepted;
    int raisedAfter;
    int selectedAfter;
  };
  const Step steps[] = {
      {0, true, 0, 0},   // already English
      {1, true, 1, 1},
      {1, true, 1, 1},   // same again
      {3, false, 1, 1},  // out of range
      {-1, false, 1, 1},
      {2, true, 2, 2},
      {0, true, 3, 0},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.index);
    EXPECT_EQ(localizer.SetSelectedLocale(s.index), s.accepted);
    EXPECT_EQ(raised, s.raisedAfter);
    EXPECT_EQ(localizer.SelectedLocaleIndex(), s.selectedAfter);
  }
}

TEST_F(LocalizerTest, BadTableFilesAreSkippedWithAWarningNamingThem) {
  struct Bad {
    const char* file;
    const char* text;
    const char* why;
  };
  // Each row breaks one rule of the format, and its last field is a piece of the warning expected.
  // Utf.json uses an ordinary string so that \xff\xfe become real bytes, which can't occur in
  // valid UTF-8. ZSecondUI.json comes after UI.json by name and repeats its table name.
  const Bad bad[] = {
      {"Broken.json", R"({"table": "Broken", "entries": {)", "not valid JSON"},
      {"Array.json", R"(["UI"])", "top level"},
      {"Extra.json", R"({"table": "Extra", "entries": {}, "version": 2})", "unknown field 'version'"},
      {"NoName.json", R"({"entries": {}})", "'table'"},
      {"EmptyName.json", R"({"table": "", "entries": {}})", "'table'"},
      {"Entries.json", R"({"table": "E", "entries": []})", "'entries'"},
      {"Flat.json", R"({"table": "F", "entries": {"Play": "Play"}})", "entry 'Play'"},
      {"German.json", R"({"table": "G", "entries": {"Play": {"en": "Play", "de": "Spielen"}}})", "unknown locale 'de'"},
      {"Number.json", R"({"table": "N", "entries": {"Count": {"en": 5}}})", "must be a string"},
      {"Utf.json", "{\"table\": \"U\", \"entries\": {\"Bad\": {\"en\": \"\xff\xfe\"}}}", "not valid JSON"},
      {"ZSecondUI.json", R"({"table": "UI", "entries": {"Play": {"en": "Other"}}})", "already loaded"},
  };
  for (const Bad& b : bad) dir.Write(b.file, b.text);
  dir.Write("Shop.json", R"({"table": "Shop", "entries": {"Buy": {"en": "Buy"}}})");
  // Not a .json file, so it is passed over without a warning.
  dir.Write("notes.txt", "not a table");

  LogCapture log;
  EXPECT_EQ(localizer.LoadFolder(dir.path), 2);  // UI and Shop
  for (const Bad& b : bad) {
    SCOPED_TRACE(b.file);
    bool named = false;
    // The file's path and the reason must stand in the same line; finding them in two different
    // warnings is not enough.
    for (const LogLine& line : log.Lines())
      named = named || (line.text.find(dir.path + "/" + b.file) != std::string::npos &&
                        line.text.find(b.why) != std::string::npos);
    EXPECT_TRUE(named);
  }
  // One warning for each bad file and none for the good ones.
  EXPECT_EQ(log.Lines().size(), std::size(bad));
  EXPECT_EQ(localizer.Get({"UI", "Play", {}}), "Play");  // the first UI table wins
  EXPECT_EQ(localizer.Get({"Shop", "Buy", {}}), "Buy");
}

TEST_F(LocalizerTest, MissingFolderStillInitializesSoBootGoesOn) {
  LogCapture log;
  // No folder means no tables and one warning, after which lookups give their keys.
  EXPECT_EQ(localizer.LoadFolder(dir.path + "/absent"), 0);
  EXPECT_TRUE(localizer.IsInitialized());
  EXPECT_TRUE(log.Contains(LogLevel::Warning, dir.path + "/absent"));
  EXPECT_EQ(localizer.Get({"UI", "Play", {}}), "UI/Play");
}

TEST_F(LocalizerTest, ShippedTablesLoadWithoutWarnings) {
  LogCapture log;
  // Reads the real tables from the source tree, so a mistake in the game's own data fails here,
  // with the warning as the message.
  EXPECT_GE(localizer.LoadFolder(GLOOP_SOURCE_DIR "/data/locales"), 1);
  for (const LogLine& line : log.Lines()) ADD_FAILURE() << line.text;
}

TEST(Locale, IndexFromSystemLanguage) {
  struct Case {
    const char* language;
    int index;
  };
  // The language part, up to the first '-' or '_', must match as a whole and in either case: "RU"
  // gives 1 but "rus" and "r" do not. Whatever matches no locale gives 0, English.
  const Case cases[] = {
      {"en-US", 0}, {"ru-RU", 1}, {"ru_RU.UTF-8", 1}, {"RU", 1},  {"it", 2}, {"it_CH@euro", 2},
      {"de-DE", 0}, {"", 0},      {"C", 0},           {"POSIX", 0}, {"r", 0}, {"rus", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language);
    EXPECT_EQ(LocaleIndexForSystemLanguage(c.language), c.index);
  }
}

}  // namespace
}  // namespace gloop
