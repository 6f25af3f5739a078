/*
 * Shows the current timed offer on the HUD and leads the player from it to the reward window.
 * TimedRewardController drives it: SetValues stores and draws the offer, Show starts the pulse,
 * UpdateValueSlider moves the countdown and Hide puts it all away. Taps on the panel or the gift
 * button pass the stored offer on to UIAdTreasure. Authored references may be empty, and the step
 * that needs one is then skipped.
 */
#include "game/ads/rewards/TimedRewardContainer.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/tween/ObjectTweens.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/ads/rewards/TimedRewardController.h"
#include "game/ads/rewards/UIAdTreasure.h"
#include "game/core/FormattedString.h"
#include "game/quests/QuestRewardDisplay.h"
#include "game/widgets/WindowUIHandler.h"

namespace gloop {

void TimedRewardContainer::VisitFields(FieldVisitor& v) {
  v("WindowRewardHandler", WindowRewardHandler);
  v("panel", panel);
  v("currencyImage", currencyImage);
  v("valueText", valueText);
  v("_timerSlider", _timerSlider);
  v("scalingLoopRewardedAnimation", scalingLoopRewardedAnimation);
  v("scalingLoopScale", scalingLoopScale);
  v("scalingLoopDuration", scalingLoopDuration);
  v("ParentForAnimation", ParentForAnimation);
  v("AnimationTemplate", AnimationTemplate);
}

// Both handlers capture this, so their connections are kept and reset in OnDestroy. The controller
// is looked up at the press, not here, because its own Start sets the link and may run later.
void TimedRewardContainer::Start() {
  GameObject* shown = panel.Get(scene());
  if (auto* button = shown ? shown->GetComponent<Button>() : nullptr)
    _panelPressed = button->OnClick.Subscribe([this] { OnClick(); });
  // The HUD's gift button opens the same window: it fills it with the offer on show.
  if (Button* gift = GiftButton())
    _giftPressed = gift->OnClick.Subscribe([this] {
      TimedRewardController* owner = controller.Get();
      if (UIAdTreasure* content = owner ? owner->adTreasureUI.Get() : nullptr) content->PrepareForAd(currentReward);
    });
}

Button* TimedRewardContainer::GiftButton() {
  WindowUIHandler* window = WindowRewardHandler.Get();
  return window ? window->OpenWindowButton.Get() : nullptr;
}

void TimedRewardContainer::OnDestroy() {
  _panelPressed.Reset();
  _giftPressed.Reset();
  // The pulse loops without end, so it has to be killed here.
  engine().Tweens().Kill(_pulse);
}

// The copy in currentReward is what both press handlers give to the reward window, so a new offer
// must come through here before Show.
void TimedRewardContainer::SetValues(const Transaction& reward) {
  currentReward = reward;
  if (Text* text = valueText.Get()) text->SetText(FormattedString::GetString(reward.Value));
  if (Image* image = currencyImage.Get()) image->SetSprite(CurrencyIconSprite(engine(), reward.Type));
}

// The value is set without notifying the slider's listeners, as this runs each frame of an offer.
void TimedRewardContainer::UpdateValueSlider(float current, float max) {
  if (Slider* slider = _timerSlider.Get()) {
    slider->SetMaxValue(max);
    slider->SetValueWithoutNotify(current);
  }
}

void TimedRewardContainer::Show() {
  if (GameObject* shown = panel.Get(scene())) shown->SetActive(true);
  if (Button* gift = GiftButton()) gift->gameObject().SetActive(true);
  // Stopping an earlier pulse first restores the rest scale. Otherwise a second Show would read a
  // half-grown scale as the rest size, and the object would grow from offer to offer.
  StopPulse();
  if (GameObject* pulsing = scalingLoopRewardedAnimation.Get(scene())) {
    const glm::vec3 rest = pulsing->transform().LocalScale();
    // A rest scale of 1 with the default settings swings to 1.1 in half a second and back in the
    // next.
    _pulse = TweenScale(engine(), *pulsing, rest * scalingLoopScale, scalingLoopDuration)
                 .SetEase(Ease::InOutSine)
                 .SetLoops(-1, LoopType::Yoyo);
    _pulseRestScale = rest;
  }
}

void TimedRewardContainer::Hide() {
  if (GameObject* shown = panel.Get(scene())) shown->SetActive(false);
  // Between offers the reward window has nothing to show or pay: its HUD button goes too.
  if (Button* gift = GiftButton()) gift->gameObject().SetActive(false);
  StopPulse();
}

void TimedRewardContainer::StopPulse() {
  // Without a running pulse the scale is left alone: the controller hides the panel at scene
  // start, when _pulseRestScale still holds its initial 1 and not the authored size.
  if (!engine().Tweens().IsActive(_pulse)) return;
  engine().Tweens().Kill(_pulse);
  // The next offer pulses from the panel's own size, not from wherever this one stopped.
  if (GameObject* pulsing = scalingLoopRewardedAnimation.Get(scene())) pulsing->transform().SetLocalScale(_pulseRestScale);
}

void TimedRewardContainer::OnClick() {
  if (WindowUIHandler* window = WindowRewardHandler.Get()) window->OpenWindow();
  TimedRewardController* owner = controller.Get();
  if (UIAdTreasure* content = owner ? owner->adTreasureUI.Get() : nullptr) content->PrepareForAd(currentReward);
}

// Only the show of the payment: the controller has already added the reward to the inventory.
void TimedRewardContainer::TakeReward(const Transaction& reward) {
  // Without authored art there is nothing to fly.
  if (AnimationTemplate.IsNull()) return;
  LaunchCurrencyIcons(engine(), AnimationTemplate, ParentForAnimation.Get(scene()), reward, kFlyingResources);
}

}  // namespace gloop
