/*
 * Checks that a label keeps showing its referenced text in the current language. SetUp adds a
 * small table and builds one label; the tests then switch the language or hand over a new
 * reference and read what the label shows. The last test covers a label without a reference and
 * one that has been destroyed.
 */
#include <gtest/gtest.h>

#include "SettingsFixture.h"
#include "engine/FieldsJson.h"
#include "engine/Scene.h"
#include "engine/localization/Localizer.h"
#include "engine/localization/StringTable.h"
#include "engine/ui/Text.h"
#include "game/settings/LocaleSelector.h"
#include "game/settings/Localization.h"

namespace gloop::testing {
namespace {

class LocalizationTest : public SettingsRunTest {
 protected:
  void SetUp() override {
    StartRun();
    StringTable table{.name = "Test", .entries = {}};
    // The texts stand in locale order: index 0 is English, 1 Russian and 2 Italian. ChangeLanguage
    // uses the same indexes.
    table.entries["Count"] = {"{0} of {1}", "{0} из {1}", "{0} di {1}"};
    table.entries["Hello"] = {"Hello", "Привет", "Ciao"};
    engine->Localization().AddTable(std::move(table));
    Build(Json::parse(R"({"name": "Label", "components": [{"type": "Text", "fields": {"text": "authored"}},
      {"type": "Localization", "fields": {"_id": {"table": "Test", "entry": "Count", "arguments": ["1", "5"]}}}]})"));
    // Fetched after Build, which runs a frame, so the component has started and has already
    // replaced the authored text.
    label = Component<Localization>("Label");
  }
  std::string Shown() { return Component<Text>("Label")->GetText(); }
  void ChangeLanguage(int index) {
    // The locale is set before the event is raised, because labels look up their text when the
    // event reaches them.
    engine->Localization().SetSelectedLocale(index);
    LocaleSelector::ChangeLanguageHandler(*engine).Raise();
  }
  Localization* label = nullptr;
};

TEST_F(LocalizationTest, TheTextFollowsEveryLanguageChangeAndEveryNewReference) {
  EXPECT_EQ(Shown(), "1 of 5") << "the authored reference replaces the authored text at start";
  ChangeLanguage(1);
  EXPECT_EQ(Shown(), "1 из 5");
  // Passing arguments alone keeps the table and entry of the current reference.
  label->SetID(std::vector<std::string>{"3", "5"});
  EXPECT_EQ(Shown(), "3 из 5");

  LocalizedString hello{.table = "Test", .entry = "Hello", .arguments = {}};
  label->SetID(hello);
  // Changes the caller's copy after the label has taken it. The label must go on showing the Hello
  // entry.
  hello.entry = "Count";
  ChangeLanguage(2);
  EXPECT_EQ(Shown(), "Ciao") << "the reference was copied";

  LocalizedString count{.table = "Test", .entry = "Count", .arguments = {}};
  label->SetID(count, {"4", "4"});
  EXPECT_EQ(Shown(), "4 di 4");
  EXPECT_EQ(count.arguments, (std::vector<std::string>{"4", "4"})) << "the caller's reference carries the arguments";
}

TEST_F(LocalizationTest, AnEmptyReferenceLeavesTheTextAndADestroyedLabelIsNotCalled) {
  // With an empty reference the label no longer writes to the text, so a value set by hand
  // survives a language change.
  label->SetID(LocalizedString{});
  Component<Text>("Label")->SetText("by hand");
  ChangeLanguage(1);
  EXPECT_EQ(Shown(), "by hand");

  Event<>& changed = LocaleSelector::ChangeLanguageHandler(*engine);
  size_t before = changed.SubscriberCount();
  engine->GetScene().Destroy(*engine->GetScene().Find("Label"));
  Step();
  EXPECT_EQ(changed.SubscriberCount(), before - 1);
  // Raises the event once more with the label gone; a subscription left behind would call into a
  // destroyed component.
  ChangeLanguage(2);
}

}  // namespace
}  // namespace gloop::testing
