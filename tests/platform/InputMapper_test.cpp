#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/FieldsJson.h"
#include "engine/ui/UiTestScene.h"
#include "engine/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "platform/desktop/InputMapper.h"

namespace gloop::uitest {
namespace {

constexpr float kDiagonal = 0.70710678f;

void ExpectStick(glm::vec2 actual, glm::vec2 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f);
  EXPECT_NEAR(actual.y, expected.y, 1e-4f);
}

TEST(ScreenMapping, TheShortSideIsThePhonesWidthAndYPointsUp) {
  struct Case {
    glm::vec2 window, canvas, windowPoint, canvasPoint;
  } cases[] = {
      {{540, 960}, {1080, 1920}, {0, 0}, {0, 1920}},        // upright: top-left of the window is the canvas's top
      {{540, 960}, {1080, 1920}, {270, 960}, {540, 0}},     // bottom middle
      {{1280, 720}, {1920, 1080}, {640, 360}, {960, 540}},  // a landscape window keeps its shape
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.window.x);
    ScreenMapping screen{c.window};
    ExpectStick(screen.CanvasSize(), c.canvas);
    ExpectStick(screen.ToCanvas(c.windowPoint), c.canvasPoint);
  }
}

// A 540 × 960 window over the game's 1080 × 1920 canvas: one window unit is two canvas pixels.
class InputMapperTest : public UiTest {
 protected:
  InputMapperTest() {
    GameObject& canvas = MakeCanvas("Canvas", 0, {1080, 1920});
    // A buy button near the bottom-left, a volume slider and a quest list near the top.
    GameObject& buy = MakeElement("Buy", canvas, Fixed({100, 100}, {200, 100}));
    button = buy.AddComponent<Button>();
    buy.AddComponent<Image>();
    clicks = button->OnClick.Subscribe([this] { ++clicked; });
    GameObject& bar = MakeElement("Volume", canvas, Fixed({100, 1500}, {400, 60}));
    slider = bar.AddComponent<Slider>();
    slider->SetMaxValue(100.0f);
    GameObject& view = MakeElement("Quests", canvas, Fixed({600, 1200}, {400, 600}));
    view.AddComponent<Image>();
    scroll = view.AddComponent<ScrollRect>();
    content = &MakeElement("Content", view, {.anchorMin = {0, 1}, .anchorMax = {1, 1}, .sizeDelta = {0, 1800}, .pivot = {0.5f, 1}});
    scroll->SetContent(content);
    scroll->Refresh();
  }
  // Window units for a canvas point, so the cases read in the layout's own numbers.
  static glm::vec2 W(glm::vec2 canvas) { return {canvas.x / 2.0f, (1920.0f - canvas.y) / 2.0f}; }
  void Frame() {
    mapper.Apply(input());
    engine.Frame(1.0 / 60.0);
  }
  Input& input() { return engine.GetInput(); }
  void Drag(int pointer, std::vector<glm::vec2> canvasPath) {
    mapper.PointerDown(pointer, W(canvasPath.front()), scene, input());
    for (size_t i = 1; i < canvasPath.size(); ++i) mapper.PointerMove(pointer, W(canvasPath[i]), scene, input());
  }

  InputMapper mapper;
  Button* button;
  Slider* slider;
  ScrollRect* scroll;
  GameObject* content;
  int clicked = 0;
  Connection clicks;
};

TEST_F(InputMapperTest, SteeringKeysGiveJoystickValuesAndOnlyDevKeysReachTheGame) {
  struct Case {
    std::vector<std::string> keys;
    glm::vec2 stick;
  } cases[] = {
      {{"W"}, {0, 1}},
      {{"Down"}, {0, -1}},
      {{"A"}, {-1, 0}},
      {{"W", "D"}, {kDiagonal, kDiagonal}},  // no faster on a diagonal
      {{"Up", "Left"}, {-kDiagonal, kDiagonal}},
      {{"W", "Up"}, {0, 1}},  // two keys one way still push once
      {{"W", "S"}, {0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys.front() + (c.keys.size() > 1 ? "+" + c.keys[1] : ""));
    for (const std::string& k : c.keys) mapper.KeyDown(k, input());
    mapper.Apply(input());
    ExpectStick(input().Joystick(), c.stick);
    for (const std::string& k : c.keys) mapper.KeyUp(k, input());
    mapper.Apply(input());
    ExpectStick(input().Joystick(), {0, 0});
    EXPECT_FALSE(input().GetKey(c.keys.front())) << "steering keys are not game keys";
  }

  // Let go, the mapper leaves the joystick to whoever else drives it (a script).
  input().SetJoystick({0.25f, 0.5f});
  mapper.Apply(input());
  ExpectStick(input().Joystick(), {0.25f, 0.5f});

  mapper.KeyDown("Z", input());
  EXPECT_FALSE(input().GetKeyDown("Z")) << "developer keys need --dev";
  InputMapper dev({.devKeys = true});
  dev.KeyDown("Z", input());
  EXPECT_TRUE(input().GetKeyDown("Z"));
  dev.KeyUp("Z", input());
  EXPECT_FALSE(input().GetKey("Z"));
}

TEST_F(InputMapperTest, ATapOnAButtonPressesItAndADragOffItDoesNot) {
  glm::vec2 onButton{200, 150};
  mapper.PointerDown(0, W(onButton), scene, input());
  Frame();
  EXPECT_EQ(clicked, 0) << "a button answers when the finger lifts";
  mapper.PointerUp(0, W(onButton + glm::vec2(6, 4)), scene, input());  // a little wobble is still a tap
  Frame();
  EXPECT_EQ(clicked, 1);
  ExpectStick(input().Joystick(), {0, 0});
  EXPECT_FALSE(input().Stick().active) << "a press on the UI never grabs the joystick";

  Drag(0, {onButton, onButton + glm::vec2(100, 0)});
  mapper.PointerUp(0, W(onButton + glm::vec2(100, 0)), scene, input());
  Frame();
  EXPECT_EQ(clicked, 1) << "a finger that slid away cancels the press";
}

TEST_F(InputMapperTest, ADragOnTheJoystickAreaGivesAxesFromWhereItLanded) {
  glm::vec2 landed{540, 700};
  struct Step {
    glm::vec2 finger;
    glm::vec2 stick;
  } steps[] = {
      {{610, 700}, {0.5f, 0}},                     // half the reach to the right
      {{540, 840}, {0, 1}},                        // straight up, full
      {{540 - 99, 700 + 99}, {-kDiagonal, kDiagonal}},  // up-left at the rim
      {{1040, 700}, {1, 0}},                       // far past the rim: full, the stick follows
      {{970, 700}, {0.5f, 0}},                     // and answers at once on the way back
  };
  mapper.PointerDown(3, W(landed), scene, input());
  Frame();
  EXPECT_TRUE(input().Stick().active);
  ExpectStick(input().Stick().centre, landed);
  for (const Step& s : steps) {
    SCOPED_TRACE(s.finger.x);
    mapper.PointerMove(3, W(s.finger), scene, input());
    Frame();
    ExpectStick(input().Joystick(), s.stick);
    ExpectStick(input().Stick().knob, s.finger);
  }
  mapper.PointerUp(3, W({970, 700}), scene, input());
  Frame();
  ExpectStick(input().Joystick(), {0, 0});
  EXPECT_FALSE(input().Stick().active);
  EXPECT_EQ(clicked, 0);

  // A second finger on a button while the first steers: both work.
  mapper.PointerDown(1, W(landed), scene, input());
  mapper.PointerMove(1, W(landed + glm::vec2(0, -140)), scene, input());
  mapper.PointerDown(2, W({200, 150}), scene, input());
  mapper.PointerUp(2, W({200, 150}), scene, input());
  Frame();
  ExpectStick(input().Joystick(), {0, -1});
  EXPECT_EQ(clicked, 1);
}

TEST_F(InputMapperTest, APressOutsideTheInterfaceThatStaysPutIsATapOnTheWorld) {
  glm::vec2 world{540, 900};
  mapper.PointerDown(0, W(world), scene, input());
  mapper.PointerUp(0, W(world + glm::vec2(4, 2)), scene, input());
  ASSERT_EQ(input().Taps().size(), 1u);
  ExpectStick(input().Taps()[0], world + glm::vec2(4, 2));
  Frame();
  EXPECT_EQ(clicked, 0);

  Drag(0, {world, world + glm::vec2(120, 0)});
  mapper.PointerUp(0, W(world + glm::vec2(120, 0)), scene, input());
  EXPECT_TRUE(input().Taps().empty()) << "a press that steered the slime taps nothing";
}

TEST_F(InputMapperTest, WithAJoystickAreaTheStickStartsOnlyInsideIt) {
  MakeElement("JoystickArea", *scene.Find("Canvas"), Fixed({0, 0}, {1080, 800}));
  mapper.PointerDown(1, W({540, 1000}), scene, input());
  mapper.PointerMove(1, W({600, 1000}), scene, input());
  Frame();
  EXPECT_FALSE(input().Stick().active);
  mapper.PointerUp(1, W({600, 1000}), scene, input());
  mapper.PointerDown(2, W({540, 600}), scene, input());
  mapper.PointerMove(2, W({610, 600}), scene, input());
  Frame();
  ExpectStick(input().Joystick(), {0.5f, 0});
}

TEST_F(InputMapperTest, ListsScrollByDragAndWheelWithoutPressingWhatIsUnderTheFinger) {
  // 1800 of content in a 600 viewport: 1200 of travel, the list opens at its top.
  Drag(0, {{800, 1300}, {800, 1600}});
  EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 0.75f, 1e-4f) << "pushing the content up shows what was below";
  mapper.PointerUp(0, W({800, 1600}), scene, input());
  EXPECT_TRUE(input().Taps().empty());

  mapper.Wheel(W({800, 1500}), {0, 1}, scene);  // one notch away from the player: back up by 120
  EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 0.85f, 1e-4f);
  mapper.Wheel(W({200, 150}), {0, -5}, scene);  // over the button, not the list
  EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 0.85f, 1e-4f);
}

TEST_F(InputMapperTest, ASliderFollowsTheDrag) {
  Drag(0, {{150, 1530}, {300, 1530}, {400, 1530}});
  EXPECT_NEAR(slider->Value(), 75.0f, 1e-3f);
  mapper.PointerUp(0, W({500, 1530}), scene, input());
  EXPECT_NEAR(slider->Value(), 100.0f, 1e-3f);
}

TEST_F(InputMapperTest, ControllerStickHasADeadZoneAndAHeldFingerComesFirst) {
  mapper.ControllerStick({0.1f, -0.1f});  // resting a little off centre
  mapper.KeyDown("D", input());
  mapper.Apply(input());
  ExpectStick(input().Joystick(), {1, 0});
  mapper.ControllerStick({0.0f, 0.6f});
  mapper.Apply(input());
  ExpectStick(input().Joystick(), {0, 0.6f});
  mapper.ControllerButton("dpleft", true, input());
  mapper.ControllerButton("a", true, input());
  EXPECT_TRUE(input().GetKey("Gamepad a"));
  Drag(4, {{540, 700}, {540, 630}});
  mapper.Apply(input());
  ExpectStick(input().Joystick(), {0, -0.5f});

  mapper.ReleaseAll(input());
  ExpectStick(input().Joystick(), {0, 0});
}

}  // namespace
}  // namespace gloop::uitest
