/*
 * A dropdown's value, caption, events and open state are checked on a small canvas built afresh
 * for each test. The fixture makes the dropdown with a label as its caption and records each
 * raised value in a list. The tests then change the value through setters, a simulated tap or a
 * choice, and compare that list with what should have been announced.
 */
#include <gtest/gtest.h>

#include <vector>

#include "UiTestScene.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace gloop::uitest {
namespace {

class DropdownTest : public UiTest {
 protected:
  // The dropdown covers 400 by 80 from the canvas corner, so a tap at (200, 40) hits its middle.
  DropdownTest() {
    GameObject& canvas = MakeCanvas();
    GameObject& object = MakeElement("Language", canvas, Fixed({0, 0}, {400, 80}));
    dropdown = object.AddComponent<Dropdown>();
    GameObject& label = MakeElement("Label", object, Fill());
    caption = label.AddComponent<Text>();
    // The label fills the whole dropdown, so its text is taken out of hit testing and taps reach
    // the dropdown beneath.
    caption->SetRaycastTarget(false);
    dropdown->SetCaptionText(&label);
    changes = dropdown->OnValueChanged.Subscribe([this](int v) { seen.push_back(v); });
  }
  Dropdown* dropdown;
  Text* caption;
  std::vector<int> seen;
  Connection changes;
};

TEST_F(DropdownTest, ValueStaysAnIndexOfTheOptionsAndRaisesOnlyOnChange) {
  dropdown->SetValue(3);
  EXPECT_EQ(dropdown->Value(), 0) << "no options: the value stays 0";
  dropdown->AddOptions({"English", "Русский"});
  dropdown->AddOption("Deutsch");
  EXPECT_EQ(caption->GetText(), "English");

  // With three options the index is held to 0 to 2, so 7 becomes 2 and -4 becomes 0. Setting 1
  // again, or 2 after 7 was cut to 2, changes nothing and raises nothing, which leaves 1, 2, 0 in
  // the list.
  struct Step {
    int set;
    int expected;
  } steps[] = {{1, 1}, {1, 1}, {7, 2}, {2, 2}, {-4, 0}};
  for (const Step& s : steps) {
    SCOPED_TRACE(s.set);
    dropdown->SetValue(s.set);
    EXPECT_EQ(dropdown->Value(), s.expected);
    EXPECT_EQ(caption->GetText(), dropdown->Options()[size_t(s.expected)]);
  }
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 0}));

  dropdown->SetValueWithoutNotify(1);
  EXPECT_EQ(dropdown->Value(), 1);
  EXPECT_EQ(caption->GetText(), "Русский");
  // Clearing moves the value from 1 to 0, a real change that still stays quiet.
  dropdown->ClearOptions();
  EXPECT_EQ(dropdown->Value(), 0);
  EXPECT_EQ(caption->GetText(), "");
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 0})) << "neither the quiet set nor clearing raises";
}

TEST_F(DropdownTest, TapOpensTheListAndChoosingClosesIt) {
  dropdown->AddOptions({"English", "Русский"});
  std::vector<bool> expanded;
  Connection c = dropdown->OnExpandedChanged.Subscribe([&](bool open) { expanded.push_back(open); });
  EXPECT_TRUE(TapUi(scene, {200, 40}));
  EXPECT_TRUE(dropdown->IsExpanded());
  EXPECT_TRUE(dropdown->Select(1));
  EXPECT_FALSE(dropdown->IsExpanded());
  EXPECT_EQ(seen, (std::vector<int>{1}));
  EXPECT_EQ(expanded, (std::vector<bool>{true, false}));

  // Once it is not interactable, both ways in are refused: the tap finds no taker and Select
  // returns false, leaving the earlier choice in place.
  dropdown->SetInteractable(false);
  EXPECT_FALSE(TapUi(scene, {200, 40}));
  EXPECT_FALSE(dropdown->Select(0));
  EXPECT_EQ(dropdown->Value(), 1);
}

}  // namespace
}  // namespace gloop::uitest
