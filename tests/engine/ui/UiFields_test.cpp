/*
 * Checks that UI components read their fields from JSON. One test builds a whole window from a
 * document and then operates it; the other loads one bad field at a time and compares dumps of the
 * component from before and after. Components are named by type strings in both, so the fixture
 * registers the UI types before a test body runs.
 */
#include <gtest/gtest.h>

#include "UiTestScene.h"
#include "engine/Fields.h"
#include "engine/FieldsJson.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/SceneBuilder.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiComponents.h"
#include "engine/ui/UiSystem.h"

namespace gloop::uitest {
namespace {

class UiFieldsTest : public UiTest {
 protected:
  UiFieldsTest() { RegisterUiComponents(engine.ComponentTypes()); }
  GameObject* Build(const char* text) { return InstantiateDocument(engine, Json::parse(text), nullptr, "test"); }
};

TEST_F(UiFieldsTest, AWindowLoadsFromDataAndItsControlsWork) {
  // Health is stretched along the top edge: 1080 - 80 leaves it 1000 wide from x 40, and its top
  // at 1920 - 40 puts its bottom at 1820. The path in fillRect starts at the document's root, not
  // at the slider's own object, and names a child that comes later in the text.
  GameObject* root = Build(R"({"name": "Canvas", "components": [{"type": "Canvas", "fields": {"size": [1080, 1920], "sortOrder": 3}}],
    "children": [
      {"name": "Health", "components": [
        {"type": "RectTransform", "fields": {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
                                             "anchoredPosition": [0, -40], "sizeDelta": [-80, 60]}},
        {"type": "Slider", "fields": {"maxValue": 250, "wholeNumbers": true, "value": 999, "fillRect": "./Health/Fill"}}],
       "children": [
        {"name": "Fill", "components": [
          {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
          {"type": "Image", "fields": {"sprite": "ui/bar_red", "color": [1, 0.2, 0.2, 1], "raycastTarget": false}}]}]},
      {"name": "Language", "components": [
        {"type": "RectTransform", "fields": {"sizeDelta": [400, 80]}},
        {"type": "Dropdown", "fields": {"options": ["English", "Русский"], "value": 5, "captionText": "./Language/Label"}}],
       "children": [{"name": "Label", "components": [{"type": "RectTransform"}, {"type": "Text", "fields": {"fontSize": 40}}]}]}]})");
  ASSERT_NE(root, nullptr);
  Slider* health = root->Find("Health")->GetComponent<Slider>();
  ASSERT_NE(health, nullptr);
  EXPECT_EQ(health->Value(), 250.0f) << "a loaded value is held in range";
  ExpectRect(root->Find("Health/Fill")->GetComponent<RectTransform>()->Rect(), {{40, 1820}, {1000, 60}});
  // Half of 250 halves the fill, which shows that the loaded fillRect path was resolved to the
  // real object.
  health->SetValue(125.0f);
  ExpectRect(root->Find("Health/Fill")->GetComponent<RectTransform>()->Rect(), {{40, 1820}, {500, 60}});

  Dropdown* language = root->Find("Language")->GetComponent<Dropdown>();
  // Index 5 is past the two options and is held to the last one, whose text the caption then
  // shows.
  EXPECT_EQ(language->Value(), 1);
  EXPECT_EQ(root->Find("Language/Label")->GetComponent<Text>()->GetText(), "Русский");

  // A tenth along the 1000-wide bar gives 25 of 250. The fill's image is not a raycast target, so
  // it does not take the tap.
  EXPECT_TRUE(TapUi(scene, {40 + 1000 * 0.1f, 1850}));
  EXPECT_EQ(health->Value(), 25.0f);
  EXPECT_EQ(CanvasesInDrawOrder(scene).at(0)->SortOrder(), 3);
}

TEST_F(UiFieldsTest, DamagedValuesAreRefusedAndKeepTheirLastGoodValue) {
  // Each row spoils one field, and the warning must name it. In the pivot row only the second
  // element is bad, but the field is refused as a whole.
  struct Case {
    const char* type;
    const char* fields;
    const char* field;
  } cases[] = {
      {"Canvas", R"({"size": [0, 1920]})", "size"},
      {"Image", R"({"type": 9})", "type"},
      {"Image", R"({"fillMethod": -1})", "fillMethod"},
      {"Text", R"({"fontSize": 0})", "fontSize"},
      {"Text", R"({"alignment": 12})", "alignment"},
      {"Slider", R"({"direction": 4})", "direction"},
      {"RectTransform", R"({"pivot": [0.5, "top"]})", "pivot"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    GameObject& object = scene.CreateObject("Thing");
    Component* component = engine.ComponentTypes().Add(object, c.type);
    ASSERT_NE(component, nullptr);
    // Dumping the whole component, not just the bad field, also catches a change to some other
    // field.
    Json before = DumpFields(*component, nullptr);
    Json fields = Json::parse(c.fields);
    LogCapture log;
    // The result is 1 for the single refused field.
    EXPECT_EQ(LoadFields(*component, fields, nullptr, "Thing"), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, c.field));
    EXPECT_EQ(DumpFields(*component, nullptr), before);
    scene.Destroy(object);
    // Completes the destruction within the pass, so the next row works on a fresh object of the
    // same name.
    scene.FlushDestroyed();
  }
}

}  // namespace
}  // namespace gloop::uitest
