/*
 * Checks how a slider holds its value and how that value meets the screen: range and rounding,
 * when listeners are told, taps turned into values, and the fill and handle rectangles that
 * follow. The fixture puts one bar on a canvas and appends each raised value to a list, which the
 * tests clear after their setup and then compare. Range, rounding mode and direction stay on the
 * shared slider within a test, so a case sets what it depends on before it acts.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "UiTestScene.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiSystem.h"

namespace gloop::uitest {
namespace {

class SliderTest : public UiTest {
 protected:
  SliderTest() {
    GameObject& canvas = MakeCanvas();
    // Covers x 100 to 500 and y 100 to 140, so each quarter of the range is 100 units along the
    // bar.
    bar = &MakeElement("Bar", canvas, Fixed({100, 100}, {400, 40}));
    slider = bar->AddComponent<Slider>();
    changes = slider->OnValueChanged.Subscribe([this](float v) { seen.push_back(v); });
  }
  GameObject* bar;
  Slider* slider;
  std::vector<float> seen;
  Connection changes;
};

TEST_F(SliderTest, ValueIsHeldInRangeAndRoundedWhenWhole) {
  // Halves round to the even neighbour: 2.5 gives 2 and 3.5 gives 4. Out-of-range input ends on
  // the nearer limit, so 150.7 gives 100 and minus infinity gives -5.
  struct Case {
    float min, max;
    bool whole;
    float input, expected;
  } cases[] = {
      {0, 1, false, 0.25f, 0.25f},  {0, 1, false, 2.0f, 1.0f},      {0, 1, false, -3.0f, 0.0f},
      {10, 20, false, 5.0f, 10.0f}, {0, 100, true, 42.4f, 42.0f},   {0, 100, true, 42.6f, 43.0f},
      {0, 100, true, 2.5f, 2.0f},   {0, 100, true, 3.5f, 4.0f},     {0, 100, true, 150.7f, 100.0f},
      {0, 100, true, -0.4f, 0.0f},  {-5, 5, false, -INFINITY, -5.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input);
    slider->SetValueWithoutNotify(c.min);
    // The limits of the previous row are still set here. Going from 0..1 to 10..20, the minimum
    // becomes 10 while the maximum is still 1, and the slider must come out right once both are
    // set.
    slider->SetMinValue(c.min);
    slider->SetMaxValue(c.max);
    slider->SetWholeNumbers(c.whole);
    slider->SetValue(c.input);
    EXPECT_EQ(slider->Value(), c.expected);
    EXPECT_GE(slider->NormalizedValue(), 0.0f);
    EXPECT_LE(slider->NormalizedValue(), 1.0f);
  }
}

TEST_F(SliderTest, ChangeEventOnlyWhenTheStoredValueMoves) {
  slider->SetMaxValue(100);
  slider->SetWholeNumbers(true);
  // Drops whatever the setup raised, so only the calls below count.
  seen.clear();
  slider->SetValue(40.2f);  // 40
  slider->SetValue(39.8f);  // rounds to 40 again: no change
  slider->SetValue(40.0f);
  slider->SetValue(250.0f);  // 100
  slider->SetValue(101.0f);  // clamps to 100 again
  // Stores 7 silently. The SetValue(7) after it finds the same value stored and raises nothing, so
  // the list keeps two entries.
  slider->SetValueWithoutNotify(7.0f);
  slider->SetValue(7.0f);
  EXPECT_EQ(seen, (std::vector<float>{40.0f, 100.0f}));
  EXPECT_EQ(slider->Value(), 7.0f);

  // Narrowing the range pulls the value in and tells the listeners.
  slider->SetMinValue(10.0f);
  // 7 lies below the new minimum, so it moves to 10 and raises the third event.
  EXPECT_EQ(slider->Value(), 10.0f);
  EXPECT_EQ(seen.back(), 10.0f);
  slider->SetMaxValue(200.0f);  // value stays 10: no event
  EXPECT_EQ(seen.size(), 3u);
}

TEST_F(SliderTest, NotANumberIsRefusedAndTheValueKept) {
  slider->SetValue(0.5f);
  seen.clear();
  LogCapture log;
  slider->SetValue(std::nanf(""));
  EXPECT_EQ(slider->Value(), 0.5f);
  EXPECT_TRUE(seen.empty());
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Canvas/Bar"));
}

TEST_F(SliderTest, TapSetsTheValueFromWhereItLandsAlongTheBar) {
  slider->SetMaxValue(200.0f);
  // The bar now spans 100 to 500 on both axes. A tap at x 200 is a quarter along: 50 of 200 from
  // the left, 150 from the right.
  bar->GetComponent<RectTransform>()->SetSizeDelta({400, 400});  // square, so both axes can be tapped
  struct Case {
    Slider::Direction direction;
    glm::vec2 tap;
    float expected;
  } cases[] = {
      {Slider::Direction::LeftToRight, {200, 300}, 50.0f},
      {Slider::Direction::LeftToRight, {500, 300}, 200.0f},
      {Slider::Direction::RightToLeft, {200, 300}, 150.0f},
      {Slider::Direction::BottomToTop, {300, 400}, 150.0f},
      {Slider::Direction::TopToBottom, {300, 400}, 50.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.direction));
    slider->SetDirection(c.direction);
    // Starts each row from zero, so the result can't be left over from the row before.
    slider->SetValueWithoutNotify(0.0f);
    EXPECT_TRUE(TapUi(scene, c.tap));
    EXPECT_NEAR(slider->Value(), c.expected, 1e-3f);
  }
}

TEST_F(SliderTest, TapOnTheHandleStillSetsTheSliderAndANonInteractableSliderIgnoresIt) {
  slider->SetMaxValue(100.0f);
  GameObject& handle = MakeElement("Handle", *bar, {.sizeDelta = {40, 40}});
  handle.AddComponent<Image>();
  slider->SetHandleRect(&handle);
  EXPECT_TRUE(TapUi(scene, {400, 120}));  // on the bar, three quarters along
  EXPECT_NEAR(slider->Value(), 75.0f, 1e-3f);
  // At 75 the 40-wide handle is centred on x 400 and covers 380 to 420, so this tap hits the
  // handle, yet the slider above it must answer: (410 - 100) / 400 gives 77.5.
  ASSERT_EQ(RaycastUi(scene, {410, 120}).element, &handle) << "the handle moved under the next tap";
  EXPECT_TRUE(TapUi(scene, {410, 120}));
  EXPECT_NEAR(slider->Value(), 77.5f, 1e-3f);

  slider->SetInteractable(false);
  EXPECT_FALSE(TapUi(scene, {150, 120}));
  EXPECT_NEAR(slider->Value(), 77.5f, 1e-3f);
}

TEST_F(SliderTest, FillAndHandleFollowTheValue) {
  GameObject& fill = MakeElement("Fill", *bar, Fill());
  GameObject& handle = MakeElement("Handle", *bar, {.sizeDelta = {20, 40}});
  slider->SetFillRect(&fill);
  slider->SetHandleRect(&handle);
  slider->SetMaxValue(4.0f);
  slider->SetValue(1.0f);
  // One of four fills a quarter of the 400-wide bar, and the 20-wide handle is centred on the
  // fill's end at x 200.
  ExpectRect(fill.GetComponent<RectTransform>()->Rect(), {{100, 100}, {100, 40}});
  ExpectRect(handle.GetComponent<RectTransform>()->Rect(), {{190, 100}, {20, 40}});

  slider->SetDirection(Slider::Direction::RightToLeft);
  slider->SetValue(3.0f);
  // Three quarters measured from the right edge at 500 end at x 200 again, so the fill changes
  // sides while the handle stays where it was.
  ExpectRect(fill.GetComponent<RectTransform>()->Rect(), {{200, 100}, {300, 40}});
  ExpectRect(handle.GetComponent<RectTransform>()->Rect(), {{190, 100}, {20, 40}});
}

}  // namespace
}  // namespace gloop::uitest
