#include <gtest/gtest.h>

#include "UiTestScene.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace gloop::uitest {
namespace {

// A shop list as the windows fill it: cards of their own heights added under a content element
// that hangs from the viewport's top edge.
class VerticalLayoutGroupTest : public UiTest {
 protected:
  VerticalLayoutGroupTest() {
    GameObject& canvas = MakeCanvas();
    GameObject& view = MakeElement("List", canvas, Fixed({100, 100}, {400, 1000}));
    content = &MakeElement("Content", view, {.anchorMin = {0, 1}, .anchorMax = {1, 1}, .sizeDelta = {0, 0}, .pivot = {0.5f, 1}});
    layout = content->AddComponent<VerticalLayoutGroup>();
    layout->SetSpacing(10);
    layout->SetPadding(5, 20);
  }
  GameObject& Card(float height) {
    return MakeElement("Card", *content, {.anchorMin = {0, 1}, .anchorMax = {1, 1}, .sizeDelta = {0, height}, .pivot = {0.5f, 1}});
  }
  static UiRect RectOf(const GameObject& o) { return o.GetComponent<RectTransform>()->Rect(); }
  GameObject* content;
  VerticalLayoutGroup* layout;
};

TEST_F(VerticalLayoutGroupTest, ShownCardsStackDownwardsAndTheListTakesTheirHeight) {
  GameObject& first = Card(200);
  GameObject& hidden = Card(300);
  GameObject& second = Card(100);
  hidden.SetActive(false);
  layout->Arrange();

  // The viewport's top edge is at 1100; a hidden card takes no room.
  ExpectRect(RectOf(first), {{100, 1100 - 5 - 200}, {400, 200}});
  ExpectRect(RectOf(second), {{100, 1100 - 5 - 200 - 10 - 100}, {400, 100}});
  ExpectRect(RectOf(*content), {{100, 1100 - 335}, {400, 335}});

  // Showing the card again makes room for it at its place in the list.
  hidden.SetActive(true);
  layout->Arrange();
  ExpectRect(RectOf(hidden), {{100, 1100 - 5 - 200 - 10 - 300}, {400, 300}});
  ExpectRect(RectOf(second), {{100, 1100 - 515 - 10 - 100}, {400, 100}});
  EXPECT_FLOAT_EQ(RectOf(*content).size.y, 645);
}

}  // namespace
}  // namespace gloop::uitest
