#include <gtest/gtest.h>

#include <vector>

#include "UiTestScene.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/ScrollRect.h"

namespace gloop::uitest {
namespace {

class ScrollRectTest : public UiTest {
 protected:
  ScrollRectTest() {
    GameObject& canvas = MakeCanvas();
    GameObject& view = MakeElement("Quests", canvas, Fixed({100, 100}, {400, 300}));
    scroll = view.AddComponent<ScrollRect>();
    // A list that grows downwards from the viewport's top edge, as the game fills its cards.
    content = &MakeElement("Content", view, {.anchorMin = {0, 1}, .anchorMax = {1, 1}, .sizeDelta = {0, 1000}, .pivot = {0.5f, 1}});
    scroll->SetContent(content);
    changes = scroll->OnValueChanged.Subscribe([this](glm::vec2 p) { seen.push_back(p); });
  }
  UiRect ContentRect() const { return content->GetComponent<RectTransform>()->Rect(); }
  ScrollRect* scroll;
  GameObject* content;
  std::vector<glm::vec2> seen;
  Connection changes;
};

TEST_F(ScrollRectTest, PositionIsClampedAndRaisedOnlyOnChange) {
  EXPECT_EQ(scroll->VerticalNormalizedPosition(), 1.0f) << "lists open at their top";
  scroll->SetVerticalNormalizedPosition(1.5f);
  scroll->SetVerticalNormalizedPosition(0.25f);
  scroll->SetVerticalNormalizedPosition(0.25f);
  scroll->SetVerticalNormalizedPosition(-2.0f);
  EXPECT_EQ(seen, (std::vector<glm::vec2>{{0, 0.25f}, {0, 0}}));
}

TEST_F(ScrollRectTest, ContentMovesSoThePositionedPartFillsTheViewport) {
  ExpectRect(ContentRect(), {{100, -600}, {400, 1000}});  // top edge on the viewport's top edge
  struct Case {
    float position;
    float contentBottom;
  } cases[] = {{0.0f, 100.0f}, {0.5f, -250.0f}, {1.0f, -600.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.position);
    scroll->SetVerticalNormalizedPosition(c.position);
    ExpectRect(ContentRect(), {{100, c.contentBottom}, {400, 1000}});
  }

  // Content that fits does not scroll; a horizontal move is ignored while horizontal is off.
  content->GetComponent<RectTransform>()->SetSizeDelta({0, 200});
  UiRect before = ContentRect();
  scroll->SetNormalizedPosition({0.7f, 0.3f});
  ExpectRect(ContentRect(), before);
  EXPECT_EQ(scroll->NormalizedPosition(), glm::vec2(0.7f, 0.3f));
}

}  // namespace
}  // namespace gloop::uitest
