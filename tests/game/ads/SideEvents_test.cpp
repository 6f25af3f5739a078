/*
 * Checks the weighted choice and timing of side events, the countdown that hides an event object
 * again, and the switch for haptic pulses. SideEventsManager activates a hidden object when its
 * period ends, and AdsEvent on such an object counts down and deactivates it, so the two make one
 * cycle although they are tested apart. Each test has its own engine or none, so no state passes
 * between them.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "game/ads/AdsEvent.h"
#include "game/ads/HapticHandler.h"
#include "game/ads/SideEventsManager.h"
#include "game/settings/SettingsState.h"
#include "services/Haptics.h"
#include "services/OutsideServices.h"

namespace gloop {
namespace {

TEST(SideEventsManager, PicksByWeight) {
  struct Case {
    std::vector<int32_t> weights;
    float u;
    int index;
  };
  // The pick is the first index whose running sum of weights reaches u times the total. With {1,
  // 3}, u = 0.2 gives 0.8, within the first weight, while 0.5 gives 2 and falls to the second. At
  // u = 0 the target is 0, which even a zero weight reaches, so {0, 5} yields index 0 there but
  // index 1 at 0.01.
  for (const Case& c : {Case{{1, 3}, 0.2f, 0}, Case{{1, 3}, 0.5f, 1}, Case{{0, 0}, 0.7f, 0}, Case{{0, 5}, 0.0f, 0},
                        Case{{0, 5}, 0.01f, 1}, Case{{2, 0, 0}, 1.0f, 0}, Case{{1, 1}, 1.0f, 1}}) {
    SCOPED_TRACE(::testing::PrintToString(c.weights) + " u=" + std::to_string(c.u));
    EXPECT_EQ(SideEventsManager::PickByWeight(c.weights, c.u), c.index);
  }
}

TEST(SideEventsManager, ActivatesThePickedHiddenObjectEveryPeriod) {
  Engine engine;
  Scene& scene = engine.GetScene();
  GameObject& crate = scene.CreateObject("Crate");
  crate.SetActive(false);
  auto* manager = scene.CreateObject("SideEvents").AddComponent<SideEventsManager>();
  manager->TimeToFallEvents = 5.0f;
  // A single entry with a positive weight leaves no chance in the pick, so the test sees the
  // timing alone: still hidden at 4.9 s, active at 5.1 s with a period of 5.
  manager->_events = {{ObjectRef{crate.Id()}, 1}};
  engine.RunFor(4.9);
  EXPECT_FALSE(crate.ActiveSelf());
  engine.RunFor(0.2);
  EXPECT_TRUE(crate.ActiveSelf());
}

TEST(AdsEvent, HidesTwoSecondsAfterActivationWithThreeToDisappear) {
  Engine engine;
  GameObject& object = engine.GetScene().CreateObject("Crate");
  GameObject& barObject = engine.GetScene().CreateObject("Bar", &object);
  auto* bar = barObject.AddComponent<Slider>();
  // Deactivated before the component is added, so its duration and bar are set by the time the
  // activation below starts the countdown.
  object.SetActive(false);
  auto* event = object.AddComponent<AdsEvent>();
  event->TimeToDisapear = 3.0f;
  event->_progressBar = Ref<Slider>(&engine.GetScene(), bar->Id(), bar);
  object.SetActive(true);
  EXPECT_FLOAT_EQ(bar->MaxValue(), 3.0f);
  EXPECT_FLOAT_EQ(bar->Value(), 2.0f) << "the first second counts at once";
  // The bar moves in whole seconds: 2 at activation, 1 after the first second, and at the next one
  // the object hides. Hence still active at 1.95 s and hidden at 2.05 s.
  engine.RunFor(1.95);
  EXPECT_TRUE(object.ActiveSelf());
  EXPECT_FLOAT_EQ(bar->Value(), 1.0f);
  EXPECT_EQ(object.GetComponent<AdsEvent>()->m_Droped, 1);
  engine.RunFor(0.1);
  EXPECT_FALSE(object.ActiveSelf());
  EXPECT_EQ(object.GetComponent<AdsEvent>()->m_Droped, 0);
  // Drawn again, the countdown starts over.
  object.SetActive(true);
  // One second into a fresh countdown of two the object is still up, so the hiding that follows
  // comes from Use and not from the timer.
  engine.RunFor(1.0);
  EXPECT_TRUE(object.ActiveSelf());
  object.GetComponent<AdsEvent>()->Use();
  EXPECT_FALSE(object.ActiveSelf());
}

TEST(HapticHandler, PlaysTheEmphasisPulseOnlyWhileVibrationIsOn) {
  Engine engine;
  Haptics& haptics = engine.Service<OutsideServices>().GetHaptics();
  HapticHandler::OnEnemyDie(engine);
  HapticHandler::OnResourcesAnimation(engine);
  ASSERT_EQ(haptics.PlayedCount(), 2u);
  EXPECT_FLOAT_EQ(haptics.Recorded().back().amplitude, 0.35f);
  EXPECT_FLOAT_EQ(haptics.Recorded().back().frequency, 0.5f);
  // The same engine and haptics go on, so the handlers must read the setting at the time of the
  // call. The count staying at 2 shows that both were silenced.
  engine.Service<SettingsState>()._vibrationEnable = false;
  HapticHandler::OnEnemyDie(engine);
  HapticHandler::OnResourcesAnimation(engine);
  EXPECT_EQ(haptics.PlayedCount(), 2u);
}

}  // namespace
}  // namespace gloop
