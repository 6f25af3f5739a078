// The timed offer's panel on the HUD: the resource and amount on offer, the countdown, a pulse while
// shown, and the flying resources once the reward is paid.
#pragma once

#include <glm/vec3.hpp>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Fields.h"
#include "game/core/Transaction.h"

namespace gloop {

class Button;
class Image;
class Slider;
class Text;
class TimedRewardController;
class WindowUIHandler;

class TimedRewardContainer : public Component {
  GLOOP_COMPONENT(TimedRewardContainer)
 public:
  // Flying resources launched when the reward is paid.
  static constexpr int kFlyingResources = 5;

  // Runtime: the controller links itself when the scene starts.
  Ref<TimedRewardController> controller;
  // The reward window the panel opens.
  Ref<WindowUIHandler> WindowRewardHandler;
  // The part that shows and hides; a button on it opens the reward window.
  ObjectRef panel;
  Ref<Image> currencyImage;
  Ref<Text> valueText;
  Ref<Slider> _timerSlider;
  // The object that pulses while the offer is shown, to this scale and back, each way in
  // scalingLoopDuration seconds.
  ObjectRef scalingLoopRewardedAnimation;
  float scalingLoopScale = 1.1f;
  float scalingLoopDuration = 0.5f;
  ObjectRef ParentForAnimation;
  TemplateRef AnimationTemplate;
  Transaction currentReward;

  void VisitFields(FieldVisitor& v) override;
  void Start() override;
  void OnDestroy() override;

  void SetValues(const Transaction& reward);
  // Countdown in seconds left of the shown phase.
  void UpdateValueSlider(float current, float max);
  void Show();
  void Hide();
  // The panel's tap: opens the reward window with the offered reward.
  void OnClick();
  void TakeReward(const Transaction& reward);

 private:
  void StopPulse();

  // The reward window's own open button on the HUD, shown only while an offer is up.
  Button* GiftButton();

  Connection _panelPressed;
  Connection _giftPressed;
  TweenId _pulse;
  glm::vec3 _pulseRestScale{1.0f};
};

}  // namespace gloop
