/*
 * Checks how a tap finds its target: which element is on top at a point, which control answers for
 * that element, and whether the control acts. RaycastUi reports the first two without acting,
 * TapUi also delivers the tap, ProcessTaps works through the taps queued in Input, and PressByPath
 * goes straight to a named control. Buttons made by the fixture append their name to one string,
 * so the tests can read both the number and the order of clicks. The last test sends a tap through
 * the engine's own frame loop.
 */
#include <gtest/gtest.h>

#include <string>

#include "UiTestScene.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiSystem.h"

namespace gloop::uitest {
namespace {

class UiSystemTest : public UiTest {
 protected:
  // A button with a background image; counts its clicks.
  Button* MakeButton(const std::string& name, GameObject& parent, const ElementDef& def) {
    GameObject& object = MakeElement(name, parent, def);
    // The image is what a raycast hits; the button on the same object is then the control that
    // answers.
    object.AddComponent<Image>();
    Button* button = object.AddComponent<Button>();
    // The name is captured by copy because the handler runs after this call, when the caller's
    // string may be gone.
    _connections.push_back(button->OnClick.Subscribe([this, name] { clicks += name + ";"; }));
    return button;
  }
  std::string HitName(glm::vec2 p) {
    GameObject* hit = RaycastUi(scene, p).element;
    return hit ? hit->Name() : "none";
  }
  // Grows through the whole test and is not reset, so later expectations include the earlier
  // clicks.
  std::string clicks;

 private:
  // Members of this class are destroyed before those of the base, so the connections go before the
  // engine does.
  std::vector<Connection> _connections;
};

TEST_F(UiSystemTest, TopmostElementIsTheLaterSiblingOrTheChild) {
  GameObject& canvas = MakeCanvas();
  GameObject& panel = MakeElement("Panel", canvas, Fixed({0, 0}, {600, 600}));
  panel.AddComponent<Image>();
  MakeButton("Back", panel, Fixed({100, 100}, {200, 200}));
  MakeButton("Front", panel, Fixed({200, 200}, {200, 200}));  // overlaps Back's top-right quarter
  // Back spans 100 to 300 and Front 200 to 400 on both axes, so (250, 250) lies in both and the
  // later sibling wins. The panel ends at 600, so (700, 700) hits nothing.
  struct Case {
    glm::vec2 tap;
    const char* expected;
  } cases[] = {
      {{150, 150}, "Back"}, {{250, 250}, "Front"}, {{350, 350}, "Front"}, {{50, 500}, "Panel"}, {{700, 700}, "none"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    EXPECT_EQ(HitName(c.tap), c.expected);
  }
  EXPECT_EQ(RaycastUi(scene, {50, 500}).control, nullptr) << "a plain image takes the tap but nothing acts on it";
  EXPECT_FALSE(TapUi(scene, {50, 500}));
  EXPECT_TRUE(TapUi(scene, {250, 250}));
  EXPECT_EQ(clicks, "Front;");
}

TEST_F(UiSystemTest, CanvasesAreHitBySortOrderThenSceneOrder) {
  GameObject& popups = MakeCanvas("Popups", 10);
  GameObject& hud = MakeCanvas("Hud", 0);
  GameObject& overlay = MakeCanvas("Overlay", 10);
  MakeButton("PopupButton", popups, Fill());
  MakeButton("HudButton", hud, Fill());
  // Overlay has the same sort order and comes later, but it holds no element yet, so it takes no
  // taps.
  EXPECT_EQ(HitName({500, 500}), "PopupButton") << "higher sort order is on top even when created first";
  MakeButton("OverlayButton", overlay, Fill());
  EXPECT_EQ(HitName({500, 500}), "OverlayButton") << "equal sort orders: the later canvas is on top";
  // Two ways to take a canvas out: disabling its component and deactivating its object. Both end
  // its hits and drop it from the draw order, which leaves only the HUD.
  overlay.GetComponent<Canvas>()->SetEnabled(false);
  popups.SetActive(false);
  EXPECT_EQ(HitName({500, 500}), "HudButton");
  std::vector<Canvas*> order = CanvasesInDrawOrder(scene);
  ASSERT_EQ(order.size(), 1u);
  EXPECT_EQ(&order[0]->gameObject(), &hud);
}

TEST_F(UiSystemTest, TapsPassThroughWhatIsHiddenOrNotATarget) {
  GameObject& canvas = MakeCanvas();
  MakeButton("Below", canvas, Fill());
  GameObject& cover = MakeElement("Cover", canvas, Fill());
  Image* coverImage = cover.AddComponent<Image>();
  EXPECT_EQ(HitName({500, 500}), "Cover");

  // Each row pairs a way to hide the cover with its undo, so the next row starts with the cover on
  // top again.
  struct Case {
    const char* name;
    void (*hide)(GameObject&);
    void (*show)(GameObject&);
  } cases[] = {
      {"inactive object", [](GameObject& o) { o.SetActive(false); }, [](GameObject& o) { o.SetActive(true); }},
      {"disabled image", [](GameObject& o) { o.GetComponent<Image>()->SetEnabled(false); },
       [](GameObject& o) { o.GetComponent<Image>()->SetEnabled(true); }},
      {"not a raycast target", [](GameObject& o) { o.GetComponent<Image>()->SetRaycastTarget(false); },
       [](GameObject& o) { o.GetComponent<Image>()->SetRaycastTarget(true); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.hide(cover);
    EXPECT_EQ(HitName({500, 500}), "Below");
    c.show(cover);
    EXPECT_EQ(HitName({500, 500}), "Cover");
  }
  EXPECT_TRUE(coverImage->IsShown());
  // Raycasts alone never click the button they find.
  EXPECT_EQ(clicks, "");
}

TEST_F(UiSystemTest, ATapOnALabelReachesTheButtonAboveIt) {
  GameObject& canvas = MakeCanvas();
  Button* buy = MakeButton("Buy", canvas, Fixed({0, 0}, {300, 100}));
  GameObject& label = MakeElement("Label", buy->gameObject(), Fill());
  label.AddComponent<Text>()->SetText("Buy");
  // The label's text is the topmost element, while the control is found further up, on its parent.
  EXPECT_EQ(HitName({150, 50}), "Label");
  EXPECT_EQ(RaycastUi(scene, {150, 50}).control, buy);
  EXPECT_TRUE(TapUi(scene, {150, 50}));
  EXPECT_EQ(clicks, "Buy;");
}

TEST_F(UiSystemTest, NonInteractableButtonsSwallowTapsWithoutClicking) {
  GameObject& canvas = MakeCanvas();
  MakeButton("Below", canvas, Fill());
  Button* locked = MakeButton("Locked", canvas, Fixed({0, 0}, {300, 100}));
  locked->SetInteractable(false);
  // A button that is not interactable is still reported as the control, which is why the tap stops
  // here and does not reach Below.
  EXPECT_EQ(RaycastUi(scene, {150, 50}).control, locked);
  EXPECT_FALSE(TapUi(scene, {150, 50}));
  // Pressing it directly is refused too, not only tapping.
  EXPECT_FALSE(locked->Press());
  EXPECT_EQ(clicks, "") << "the tap neither clicks the greyed button nor falls through it";

  // A disabled button component no longer handles taps; its image still covers what is below.
  locked->SetInteractable(true);
  locked->SetEnabled(false);
  EXPECT_FALSE(TapUi(scene, {150, 50}));
  EXPECT_FALSE(locked->Press());
  EXPECT_EQ(clicks, "");
}

TEST_F(UiSystemTest, CanvasGroupsBlockDisableAndFadeTheirBranch) {
  GameObject& canvas = MakeCanvas();
  MakeButton("Hud", canvas, Fill());
  GameObject& window = MakeElement("Window", canvas, Fill());
  window.AddComponent<Image>()->SetAlpha(0.8f);
  CanvasGroup* group = window.AddComponent<CanvasGroup>();
  Button* ok = MakeButton("Ok", window, Fixed({0, 0}, {300, 100}));
  Image* okImage = ok->gameObject().GetComponent<Image>();

  group->SetInteractable(false);
  EXPECT_FALSE(ok->IsInteractable());
  EXPECT_FALSE(TapUi(scene, {150, 50}));
  // This point is outside Ok and lands on the window's own image.
  EXPECT_FALSE(TapUi(scene, {500, 500})) << "a closing window still covers the HUD";
  EXPECT_EQ(clicks, "");

  // The group takes its whole branch out of the raycast, Ok included, so a tap at Ok's place
  // reaches the HUD button.
  group->SetBlocksRaycasts(false);
  EXPECT_TRUE(TapUi(scene, {150, 50}));
  EXPECT_EQ(clicks, "Hud;") << "a window that lets taps through hands them to what lies below";

  group->SetAlpha(0.5f);
  CanvasGroup* inner = ok->gameObject().AddComponent<CanvasGroup>();
  inner->SetAlpha(0.5f);
  // Alphas multiply down the branch: 1 × 0.5 × 0.5 for the button's image, and 0.8 × 0.5 for the
  // window's, which lies outside the inner group.
  EXPECT_FLOAT_EQ(okImage->EffectiveAlpha(), 0.25f);
  EXPECT_FLOAT_EQ(window.GetComponent<Image>()->EffectiveAlpha(), 0.4f);

  // A group that ignores its parents makes its branch live again inside a blocked window.
  inner->SetIgnoreParentGroups(true);
  // Only the inner group's 0.5 still counts. The outer group's blocked input and its pass-through
  // for taps no longer reach the button either.
  EXPECT_FLOAT_EQ(okImage->EffectiveAlpha(), 0.5f);
  EXPECT_TRUE(ok->IsInteractable());
  EXPECT_TRUE(TapUi(scene, {150, 50}));
  EXPECT_EQ(clicks, "Hud;Ok;");

  // A disabled group counts for nothing.
  inner->SetIgnoreParentGroups(false);
  group->SetEnabled(false);
  // With the outer group off, the inner one alone applies although it looks to its parents again.
  EXPECT_TRUE(ok->IsInteractable());
  EXPECT_FLOAT_EQ(okImage->EffectiveAlpha(), 0.5f);
}

TEST_F(UiSystemTest, RectMaskClipsEntriesScrolledOutOfView) {
  GameObject& canvas = MakeCanvas();
  GameObject& viewport = MakeElement("Viewport", canvas, Fixed({0, 0}, {400, 300}));
  viewport.AddComponent<RectMask>();
  MakeButton("Visible", viewport, Fixed({0, 0}, {400, 200}));
  // Spans y 200 to 400 while the viewport ends at 300, so y 250 hits it and y 350 is cut off until
  // the mask is disabled.
  MakeButton("Clipped", viewport, Fixed({0, 200}, {400, 200}));  // half of it is outside
  EXPECT_EQ(HitName({200, 100}), "Visible");
  EXPECT_EQ(HitName({200, 250}), "Clipped");
  EXPECT_EQ(HitName({200, 350}), "none");
  viewport.GetComponent<RectMask>()->SetEnabled(false);
  EXPECT_EQ(HitName({200, 350}), "Clipped");
}

TEST_F(UiSystemTest, ProcessTapsDeliversEveryTapOfTheFrame) {
  GameObject& canvas = MakeCanvas();
  MakeButton("A", canvas, Fixed({0, 0}, {100, 100}));
  MakeButton("B", canvas, Fixed({200, 0}, {100, 100}));
  Input& input = engine.GetInput();
  input.AddTap({250, 50});
  input.AddTap({50, 50});
  input.AddTap({900, 900});
  // The third tap hits nothing and is not counted. The clicks come in the order the taps were
  // added, not in the order the buttons were made.
  EXPECT_EQ(ProcessTaps(scene, input), 2);
  EXPECT_EQ(clicks, "B;A;");
}

TEST_F(UiSystemTest, PressByPathClicksOnceOrRefusesWithAWarning) {
  GameObject& canvas = MakeCanvas();
  GameObject& window = MakeElement("Window", canvas, Fill());
  Button* close = MakeButton("Close", window, Fixed({0, 0}, {100, 100}));
  MakeElement("Title", window).AddComponent<Text>();
  GameObject& vibration = MakeElement("Vibration", window);
  Toggle* toggle = vibration.AddComponent<Toggle>();
  // Covered by a full-screen blocker: scripts still press what they name.
  MakeElement("Blocker", canvas, Fill()).AddComponent<Image>();

  EXPECT_TRUE(PressByPath(scene, "Canvas/Window/Close"));
  EXPECT_EQ(clicks, "Close;");
  // Toggles can be pressed by path as well as buttons; this one is off after a single press.
  EXPECT_TRUE(PressByPath(scene, "Canvas/Window/Vibration"));
  EXPECT_FALSE(toggle->IsOn());

  // The rows run in order on the same button and their changes stay. In the last row Close is
  // still not interactable from the row before, and the warning must mention the inactive parent
  // all the same.
  struct Case {
    const char* path;
    void (*prepare)(Button&);
    const char* why;
  } cases[] = {
      {"Canvas/Window/Missing", [](Button&) {}, "no object"},
      {"Canvas/Window/Title", [](Button&) {}, "no button"},
      {"Canvas/Window/Close", [](Button& b) { b.SetInteractable(false); }, "not interactable"},
      {"Canvas/Window/Close", [](Button& b) { b.gameObject().Parent()->SetActive(false); }, "inactive"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    c.prepare(*close);
    // A new capture for each row, so a reason logged for an earlier path can't satisfy this one.
    LogCapture log;
    EXPECT_FALSE(PressByPath(scene, c.path));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, c.path));
    EXPECT_TRUE(log.Contains(c.why));
  }
  EXPECT_EQ(clicks, "Close;");
}

}  // namespace
}  // namespace gloop::uitest

namespace gloop {
namespace {

class UiLoopTest : public uitest::UiTest {};

TEST_F(UiLoopTest, TheLoopDeliversAFramesTapsOnce) {
  GameObject& canvas = MakeCanvas();
  GameObject& buy = MakeElement("Buy", canvas, Fixed({0, 0}, {200, 100}));
  buy.AddComponent<Image>();
  int clicks = 0;
  // The handler refers to the local counter. The connection is declared after it and so is
  // destroyed first.
  Connection c = buy.AddComponent<Button>()->OnClick.Subscribe([&] { ++clicks; });
  engine.GetInput().AddTap({50, 50});
  engine.Frame(0.02);
  // Nothing was queued since the first frame, so a second click here would mean the tap had been
  // kept.
  engine.Frame(0.02);
  EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace gloop
