/*
 * Runs a shop offer whose yield grows with the player's cargo value. Init reads that value into x,
 * and Gain turns it into the amount stored in the first gained line. checkBuy sets the flag and
 * tint that tell whether the offer can be paid, and Exchange acts only on that flag.
 */
#include "game/ui/ShopExchanger.h"

#include <cmath>
#include <limits>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/FormattedString.h"
#include "game/core/GameManager.h"
#include "game/player/SlimePlayerController.h"
#include "game/quests/QuestRewardDisplay.h"
#include "game/progression/ProgressionContext.h"
#include "game/resources/InventoryData.h"

namespace gloop {
namespace {

constexpr glm::vec4 kAffordable{0.97f, 0.84f, 0.29f, 1.0f};
constexpr glm::vec4 kShort{0.59f, 0.59f, 0.59f, 1.0f};

}  // namespace

void ShopExchanger::VisitFields(FieldVisitor& v) {
  v("FromCurrency", FromCurrency);
  v("ToCurrency", ToCurrency);
  v("AwardImageTemplate", AwardImageTemplate);
  v("ParentAnimationCurrency", ParentAnimationCurrency);
  v("_buyExchangeButton", _buyExchangeButton);
  v("_imageToCurrency", _imageToCurrency);
  v("clickableInfo", clickableInfo);
  v("_textGain", _textGain);
  v("c", c);
  v("k", k);
  v("i", i);
  v("r", r);
  v("multiplication", multiplication);
}

// For x = 3 with r, c and i at 1 and k at 3, the first term is 3^2 = 9 and the second 3 + 3^2 =
// 12, giving 21. The fraction is dropped.
uint64_t ShopExchanger::Gain(float x, float c, float k, float i, float r) {
  float gain = r * std::pow(x, 3.0f / x + 1.0f) + c * (x + std::pow(x, i + x / k));
  // Overflow to infinity, NaN and results of zero or less all yield nothing.
  if (!std::isfinite(gain) || gain <= 0.0f) return 0;
  // The limit lies just under 2^64, about 1.845e19, because converting a larger float to uint64_t
  // is undefined.
  if (gain >= 1.8e19f) return std::numeric_limits<uint64_t>::max();
  return uint64_t(gain);
}

void ShopExchanger::Start() {
  if (Button* button = _buyExchangeButton.Get()) _pressed = button->OnClick.Subscribe([this] { Exchange(); });
}

void ShopExchanger::OnDisable() { _inventoryChanged.Reset(); }
void ShopExchanger::OnDestroy() { _pressed.Reset(); }

// Needed again after each disabling, since OnDisable drops the inventory subscription and nothing
// else here renews it. x is set before checkBuy and BuyItem because both compute the gain from it;
// without a slime it is 0.
void ShopExchanger::Init() {
  _inventoryChanged = PlayerInventory(engine()).ChangerCurrencyEvent.Subscribe([this] { checkBuy(); });
  auto* slime = dynamic_cast<SlimePlayerController*>(GameManager::Registry(engine()).SlimePlayerController.Get());
  x = (slime ? slime->PlayerData.GetCargoValue() : 0.0f) * multiplication;
  checkBuy();
  if (Text* text = _textGain.Get()) text->SetText(BuyItem());
}

void ShopExchanger::RecomputeGain() {
  // Only the first gained line is computed; any others keep their authored values.
  if (!ToCurrency.empty()) ToCurrency.front().Value = Gain(x, c, k, i, r);
}

void ShopExchanger::checkBuy() {
  RecomputeGain();
  // The first given line alone decides, and an offer with no given line cannot be bought.
  exchangeConfirm = !FromCurrency.empty() && PlayerInventory(engine()).CheckEnoughValue(FromCurrency.front());
  if (Image* image = clickableInfo.Get()) image->SetColor(exchangeConfirm ? kAffordable : kShort);
}

// Buys nothing: it refreshes the gain and returns it as formatted text for the label, or formats 0
// when no gained line exists.
std::string ShopExchanger::BuyItem() {
  RecomputeGain();
  return FormattedString::GetString(ToCurrency.empty() ? 0 : ToCurrency.front().Value);
}

void ShopExchanger::Exchange() {
  // The flag dates from the last checkBuy, which the inventory event repeats on each currency
  // change.
  if (!exchangeConfirm) return;
  // Brings the line up to date before the inventory receives it, so the amount paid out matches
  // the current x.
  RecomputeGain();
  Engine& run = engine();
  PlayerInventory(run).Exchanger(FromCurrency, ToCurrency);
  if (ToCurrency.empty()) return;
  GameObject* parent = ParentAnimationCurrency.Get(scene());
  LaunchCurrencyIcons(run, AwardImageTemplate, parent ? parent : &gameObject(), ToCurrency.front(), kIcons);
}

}  // namespace gloop
