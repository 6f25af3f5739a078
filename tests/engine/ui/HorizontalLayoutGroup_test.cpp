#include <gtest/gtest.h>

#include "UiTestScene.h"
#include "engine/ui/HorizontalLayoutGroup.h"

namespace gloop::uitest {
namespace {

// A card's price row: resource slots of their own widths added under a row element.
class HorizontalLayoutGroupTest : public UiTest {
 protected:
  GameObject& Row(const ElementDef& def) {
    GameObject& canvas = MakeCanvas();
    GameObject& card = MakeElement("Card", canvas, Fixed({100, 100}, {800, 300}));
    row = &MakeElement("Price", card, def);
    layout = row->AddComponent<HorizontalLayoutGroup>();
    layout->SetSpacing(10);
    return *row;
  }
  GameObject& Slot(float width) { return MakeElement("Slot", *row, {.sizeDelta = {width, 50}}); }
  static UiRect RectOf(const GameObject& o) { return o.GetComponent<RectTransform>()->Rect(); }
  GameObject* row = nullptr;
  HorizontalLayoutGroup* layout = nullptr;
};

TEST_F(HorizontalLayoutGroupTest, SlotsSitSideBySideAndARowHungOnItsRightGrowsToTheLeft) {
  // Pinned 20 px in from the card's right edge (x = 880), as beside a buy button.
  Row({.anchorMin = {1, 0}, .anchorMax = {1, 0}, .anchoredPosition = {-20, 150}, .sizeDelta = {160, 50}, .pivot = {1, 0}});
  layout->SetPadding(4, 6);
  GameObject& first = Slot(160);
  GameObject& hidden = Slot(300);
  GameObject& second = Slot(120);
  hidden.SetActive(false);
  layout->Arrange();

  // 4 + 160 + 10 + 120 + 6: the row keeps its right edge and a hidden slot takes no room.
  ExpectRect(RectOf(*row), {{880 - 300, 250}, {300, 50}});
  ExpectRect(RectOf(first), {{880 - 300 + 4, 250}, {160, 50}});
  ExpectRect(RectOf(second), {{880 - 300 + 174, 250}, {120, 50}});

  hidden.SetActive(true);
  layout->Arrange();
  EXPECT_FLOAT_EQ(RectOf(*row).Width(), 610);
  EXPECT_FLOAT_EQ(RectOf(*row).Max().x, 880);
  EXPECT_FLOAT_EQ(RectOf(hidden).min.x, RectOf(first).Max().x + 10);
  EXPECT_FLOAT_EQ(RectOf(second).min.x, RectOf(hidden).Max().x + 10);
}

TEST_F(HorizontalLayoutGroupTest, AStretchedRowKeepsItsWidthAndPlacesTheLineByItsAlignment) {
  // The row spans the card's left half: x 100 to 500.
  Row({.anchorMin = {0, 0}, .anchorMax = {0.5f, 1}, .sizeDelta = {0, 0}});
  GameObject& first = Slot(100);
  GameObject& second = Slot(90);
  for (auto [alignment, left] : {std::pair{0.0f, 100.0f}, {0.5f, 100.0f + 100.0f}, {1.0f, 500.0f - 200.0f}}) {
    SCOPED_TRACE(alignment);
    layout->SetChildAlignment(alignment);
    layout->Arrange();
    ExpectRect(RectOf(*row), {{100, 100}, {400, 300}});
    EXPECT_FLOAT_EQ(RectOf(first).min.x, left);
    EXPECT_FLOAT_EQ(RectOf(second).min.x, left + 110);
    EXPECT_FLOAT_EQ(RectOf(second).Width(), 90);
  }
}

}  // namespace
}  // namespace gloop::uitest
