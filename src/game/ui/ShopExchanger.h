// A shop offer: one resource for another, the amount given growing with the slime's carrying
// capacity. The amount is fixed each time the window holding the offer opens.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Fields.h"
#include "game/core/Transaction.h"

namespace gloop {

class Button;
class Image;
class Text;

class ShopExchanger : public Component {
  GLOOP_COMPONENT(ShopExchanger)
 public:
  void VisitFields(FieldVisitor& v) override;
  void Start() override;
  // The offer shows when its window opens: that is when x is taken.
  void OnEnable() override { Init(); }
  void OnDisable() override;
  void OnDestroy() override;

  void Init();
  void checkBuy();
  // The gain, recomputed from the current x, as the player reads it.
  std::string BuyItem();
  void Exchange();

  // r·x^(3/x + 1) + c·(x + x^(i + x/k)) in single precision, truncated toward zero; anything not a
  // finite non-negative number gives 0.
  static uint64_t Gain(float x, float c, float k, float i, float r);

  static constexpr int kIcons = 5;

  std::vector<Transaction> FromCurrency, ToCurrency;
  TemplateRef AwardImageTemplate;
  ObjectRef ParentAnimationCurrency;
  Ref<Button> _buyExchangeButton;
  Ref<Image> _imageToCurrency;
  bool exchangeConfirm = false;
  Ref<Image> clickableInfo;
  Ref<Text> _textGain;
  float c = 1.0f, k = 1.0f, i = 1.0f, r = 1.0f, multiplication = 1.0f;
  float x = 0.0f;

 private:
  void RecomputeGain();
  Connection _inventoryChanged, _pressed;
};

}  // namespace gloop
