// The reward window's content: the resource and amount on offer and the button that asks for the
// advert.
#pragma once

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Fields.h"
#include "game/core/Transaction.h"

namespace gloop {

class Button;
class Image;
class Text;
class TimedRewardController;

class UIAdTreasure : public Component {
  GLOOP_COMPONENT(UIAdTreasure)
 public:
  Ref<Text> CurrencyAmount;
  Ref<Image> CurrencyImage;
  Ref<Button> adButton;
  // Runtime: the controller links itself when the scene starts.
  Ref<TimedRewardController> controller;

  void VisitFields(FieldVisitor& v) override;
  void Start() override;
  void OnDestroy() override;

  void PrepareForAd(const Transaction& reward);
  // Asks for the advert, then closes the reward window.
  void OnAdButtonPress();

 private:
  Connection _adPressed;
};

}  // namespace gloop
