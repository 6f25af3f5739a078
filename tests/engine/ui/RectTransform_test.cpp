/*
 * Rectangles of UI elements are computed from anchors, pivot, size and scale, and compared with
 * numbers worked out by hand in canvas units. The canvas is 1000 by 2000 unless a test resizes it,
 * with its origin at the bottom left and y pointing up. Tests build elements under it, change a
 * parent or the element itself, and read the rectangle back directly, with no layout call in
 * between. Tests that loop over cases destroy the element and flush before the next one is made.
 */
#include <gtest/gtest.h>

#include <optional>

#include "UiTestScene.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"

namespace gloop::uitest {
namespace {

using RectTransformTest = UiTest;

// The expected rectangle is given as its bottom-left corner followed by its size, after scaling.
struct RectCase {
  const char* name;
  ElementDef element;
  UiRect expected;
};

// The size is the anchors' span of the parent plus sizeDelta. The pivot sits at its own fraction
// of that span, moved by anchoredPosition. For the corner pivot (0, 1) with offset (5, 7), the
// size is 1000 - 40 by 2000 - 100, the pivot lands at (5, 2007), and the bottom is 2007 - 1900 =
// 107. Scale then works about the pivot, and a negative one flips the rectangle to the other side
// without making its size negative.
TEST_F(RectTransformTest, RectOnTheCanvasFollowsAnchorsPivotAndScale) {
  const RectCase cases[] = {
      {"fixed at the centre", {.sizeDelta = {100, 50}}, {{450, 975}, {100, 50}}},
      {"fixed at the bottom-left corner",
       {.anchorMin = {0, 0}, .anchorMax = {0, 0}, .anchoredPosition = {10, 20}, .sizeDelta = {100, 50}, .pivot = {0, 0}},
       {{10, 20}, {100, 50}}},
      {"fixed at the top-right corner, offset inwards",
       {.anchorMin = {1, 1}, .anchorMax = {1, 1}, .anchoredPosition = {-10, -20}, .sizeDelta = {100, 50}, .pivot = {1, 1}},
       {{890, 1930}, {100, 50}}},
      {"pivot at the top-left corner", {.sizeDelta = {100, 50}, .pivot = {0, 1}}, {{500, 950}, {100, 50}}},
      {"stretched over the whole canvas", {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .sizeDelta = {0, 0}}, {{0, 0}, {1000, 2000}}},
      {"stretched with a margin all round",
       {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .sizeDelta = {-40, -100}},
       {{20, 50}, {960, 1900}}},
      {"stretched with the pivot in a corner: the margin goes to the far sides",
       {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .anchoredPosition = {5, 7}, .sizeDelta = {-40, -100}, .pivot = {0, 1}},
       {{5, 107}, {960, 1900}}},
      {"bar stretched along the bottom edge",
       {.anchorMin = {0, 0}, .anchorMax = {1, 0}, .anchoredPosition = {0, 30}, .sizeDelta = {-20, 80}, .pivot = {0.5f, 0}},
       {{10, 30}, {980, 80}}},
      {"anchors across the middle half", {.anchorMin = {0.25f, 0.25f}, .anchorMax = {0.75f, 0.75f}, .sizeDelta = {0, 0}},
       {{250, 500}, {500, 1000}}},
      {"scaled about its pivot", {.sizeDelta = {100, 50}, .scale = {2, 2}}, {{400, 950}, {200, 100}}},
      {"scaled about an off-centre pivot", {.sizeDelta = {100, 50}, .pivot = {0, 0}, .scale = {2, 3}}, {{500, 1000}, {200, 150}}},
      {"mirrored keeps a positive size", {.sizeDelta = {100, 50}, .pivot = {0, 0}, .scale = {-1, 1}}, {{400, 1000}, {100, 50}}},
  };
  GameObject& canvas = MakeCanvas();
  for (const RectCase& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject& element = MakeElement("E", canvas, c.element);
    ExpectRect(element.GetComponent<RectTransform>()->Rect(), c.expected);
    // Destroying and flushing together remove the element now, so the canvas holds one case at a
    // time.
    scene.Destroy(element);
    scene.FlushDestroyed();
  }
}

TEST_F(RectTransformTest, NestedElementsLayOutInsideTheirParentThroughPlainObjects) {
  GameObject& canvas = MakeCanvas();
  GameObject& window = MakeElement("Window", canvas, Fixed({100, 200}, {400, 300}));
  // An object without a RectTransform must be looked through, so the panel stretches over the
  // window and not over nothing.
  GameObject& group = scene.CreateObject("Group", &window);  // no layout of its own
  GameObject& panel = MakeElement("Panel", group, {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .sizeDelta = {-20, -20}});
  GameObject& badge = MakeElement("Badge", panel, {.anchorMin = {1, 1}, .anchorMax = {1, 1}, .sizeDelta = {20, 20}});
  RectTransform* panelRect = panel.GetComponent<RectTransform>();
  RectTransform* badgeRect = badge.GetComponent<RectTransform>();
  // The panel is 400 - 20 by 300 - 20 and centred in the window, so it starts at (110, 210). The
  // badge is centred on the panel's top-right corner (490, 490) and so starts 10 lower on both
  // axes.
  ExpectRect(panelRect->Rect(), {{110, 210}, {380, 280}});
  ExpectRect(badgeRect->Rect(), {{480, 480}, {20, 20}});

  // Scaling the window (a pop-in animation) scales everything inside about the window's pivot.
  window.transform().SetLocalScale({0.5f, 0.5f, 1.0f});
  // The window's pivot is its corner (100, 200), and distances from it are halved: the panel's 110
  // becomes 100 + 5 and the badge's 480 becomes 100 + 190.
  ExpectRect(panelRect->Rect(), {{105, 205}, {190, 140}});
  ExpectRect(badgeRect->Rect(), {{290, 340}, {10, 10}});

  // Stretched children follow the parent's size; fixed ones keep theirs.
  window.transform().SetLocalScale({1.0f, 1.0f, 1.0f});
  window.GetComponent<RectTransform>()->SetSizeDelta({600, 500});
  ExpectRect(panelRect->Rect(), {{110, 210}, {580, 480}});
  ExpectRect(badgeRect->Rect(), {{680, 680}, {20, 20}});
}

TEST_F(RectTransformTest, StretchedElementsFollowTheCanvasSize) {
  GameObject& canvasObject = MakeCanvas();
  GameObject& panel = MakeElement("Panel", canvasObject, {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .sizeDelta = {-100, -100}});
  // Resized after the panel was made, so its rectangle must not be kept from the old canvas size.
  // The -100 is shared by both sides, giving a margin of 50 all round.
  canvasObject.GetComponent<Canvas>()->SetSize({1080, 2400});
  ExpectRect(panel.GetComponent<RectTransform>()->Rect(), {{50, 50}, {980, 2300}});
}

TEST_F(RectTransformTest, SetSizeWithCurrentAnchorsGivesThatSizeWhateverTheAnchors) {
  GameObject& canvas = MakeCanvas();
  GameObject& window = MakeElement("Window", canvas, Fixed({0, 0}, {400, 300}));
  // One fixed element and two stretched ones, the last with a corner pivot and an offset, so that
  // neither the anchors nor the pivot can happen to hide a mistake.
  const ElementDef defs[] = {
      {.sizeDelta = {10, 10}},
      {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .sizeDelta = {-50, 20}},
      {.anchorMin = {0.2f, 0}, .anchorMax = {0.6f, 1}, .anchoredPosition = {7, 3}, .sizeDelta = {0, 0}, .pivot = {0, 0}},
  };
  for (const ElementDef& def : defs) {
    SCOPED_TRACE(def.anchorMax.x);
    GameObject& e = MakeElement("E", window, def);
    RectTransform* r = e.GetComponent<RectTransform>();
    glm::vec2 pivotBefore = r->CanvasPosition();
    // The requested size is met by changing what is added to the anchors' span. In the last case
    // the span is 0.4 x 400 = 160, so a width of 123 needs a sizeDelta of -37. The anchors and the
    // pivot's place on the canvas stay as they were.
    r->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 123.0f);
    r->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, 45.0f);
    EXPECT_NEAR(r->Size().x, 123.0f, 1e-4f);
    EXPECT_NEAR(r->Size().y, 45.0f, 1e-4f);
    EXPECT_NEAR(r->CanvasPosition().x, pivotBefore.x, 1e-4f);
    EXPECT_NEAR(r->CanvasPosition().y, pivotBefore.y, 1e-4f);
    // Still stretching: the parent growing grows the element by the same amount.
    window.GetComponent<RectTransform>()->SetSizeDelta({500, 300});
    // Growing the window by 100 adds that much times the anchors' width: nothing for the fixed
    // element, 100 for the full stretch and 40 for the last one.
    EXPECT_NEAR(r->Size().x, 123.0f + 100.0f * (def.anchorMax.x - def.anchorMin.x), 1e-3f);
    // Puts the window back so that the next case starts from the same 400 by 300.
    window.GetComponent<RectTransform>()->SetSizeDelta({400, 300});
    scene.Destroy(e);
    scene.FlushDestroyed();
  }
}

TEST_F(RectTransformTest, EdgeInsetsPinTheElementToThatEdge) {
  GameObject& canvas = MakeCanvas();
  struct EdgeCase {
    RectTransform::Edge edge;
    UiRect expected;  // the other axis keeps the centred default: 100 tall or wide about the middle
  } cases[] = {
      {RectTransform::Edge::Left, {{30, 950}, {200, 100}}},
      {RectTransform::Edge::Right, {{770, 950}, {200, 100}}},
      {RectTransform::Edge::Bottom, {{450, 30}, {100, 200}}},
      {RectTransform::Edge::Top, {{450, 1770}, {100, 200}}},
  };
  // The inset is measured inwards from the named edge, so on the far edges the size comes off too:
  // Right starts at 1000 - 30 - 200 = 770 and Top at 2000 - 30 - 200 = 1770.
  for (const EdgeCase& c : cases) {
    SCOPED_TRACE(int(c.edge));
    GameObject& e = MakeElement("E", canvas);
    e.GetComponent<RectTransform>()->SetInsetAndSizeFromParentEdge(c.edge, 30.0f, 200.0f);
    ExpectRect(e.GetComponent<RectTransform>()->Rect(), c.expected);
    scene.Destroy(e);
    scene.FlushDestroyed();
  }
}

TEST_F(RectTransformTest, CanvasPointsMapToLocalAndBack) {
  GameObject& canvas = MakeCanvas();
  // An offset and an uneven scale on the parent make sure the mapping goes through the whole chain
  // of parents and treats the axes separately.
  GameObject& window = MakeElement("Window", canvas, {.anchoredPosition = {100, -50}, .sizeDelta = {400, 300}, .scale = {2, 0.5f}});
  GameObject& icon = MakeElement("Icon", window, {.anchorMin = {0, 0}, .anchorMax = {0, 0}, .sizeDelta = {40, 40}});
  RectTransform* r = icon.GetComponent<RectTransform>();
  // The first two points lie outside the icon, since the mapping is not limited to its rectangle.
  for (glm::vec2 p : {glm::vec2(0, 0), glm::vec2(123.5f, 1777), r->Rect().Center()}) {
    SCOPED_TRACE(p.x);
    std::optional<glm::vec2> local = r->CanvasToLocal(p);
    // ASSERT stops the test here, because the next line reads the optional.
    ASSERT_TRUE(local);
    glm::vec2 back = r->LocalToCanvas(*local);
    EXPECT_NEAR(back.x, p.x, 1e-3f);
    EXPECT_NEAR(back.y, p.y, 1e-3f);
  }
  std::optional<glm::vec2> centre = r->CanvasToLocal(r->Rect().Center());
  EXPECT_NEAR(centre->x, 0.0f, 1e-3f) << "the pivot is the local origin";
  EXPECT_NEAR(centre->y, 0.0f, 1e-3f);

  // With no width left, many local points share one canvas point, so the mapping cannot be
  // reversed and returns an empty optional. The zero is on the parent, which counts just as much.
  window.transform().SetLocalScale({0, 1, 1});
  EXPECT_FALSE(r->CanvasToLocal({10, 10})) << "a flattened element has no local point";
}

TEST_F(RectTransformTest, SetCanvasPositionPutsThePivotThereUnderAScaledParent) {
  GameObject& canvas = MakeCanvas();
  GameObject& window = MakeElement("Window", canvas, {.sizeDelta = {400, 300}, .scale = {2, 2}});
  GameObject& marker = MakeElement("Marker", window, {.anchorMin = {0, 1}, .anchorMax = {0, 1}, .sizeDelta = {10, 10}});
  RectTransform* r = marker.GetComponent<RectTransform>();
  // The target is in canvas units while the marker's offset is in the window's own, scaled by 2.
  // The window's top-left corner lies at (100, 1300), so the offset comes to (540 / 2, -1000 / 2)
  // = (270, -500). The 10 by 10 marker appears as 20 by 20 around the target.
  r->SetCanvasPosition({640, 300});
  EXPECT_NEAR(r->CanvasPosition().x, 640.0f, 1e-3f);
  EXPECT_NEAR(r->CanvasPosition().y, 300.0f, 1e-3f);
  ExpectRect(r->Rect(), {{630, 290}, {20, 20}});
}

}  // namespace
}  // namespace gloop::uitest
