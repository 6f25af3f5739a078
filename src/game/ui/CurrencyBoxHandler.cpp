/*
 * Shows one currency's stored amount and animates gains. While the component is enabled, a
 * subscription redraws the number on inventory changes, except during a count-up. StartCountUp
 * sets the count back by the gain, Update raises it step by step, and StopCountUp writes the final
 * number and shrinks the box to its resting size.
 */
#include "game/ui/CurrencyBoxHandler.h"

#include "engine/Assets.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/tween/ObjectTweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/FormattedString.h"
#include "game/core/GameManager.h"
#include "game/resources/InventoryData.h"
#include "game/widgets/SoundsControllerUI.h"

namespace gloop {
namespace {

constexpr float kLandedScale = 2.5f;
constexpr float kRestScale = 2.34f;

}  // namespace

void CurrencyBoxHandler::VisitFields(FieldVisitor& v) {
  v("ImageCurrency", ImageCurrency);
  v("TextCurrency", TextCurrency);
  v("CurrencyType", CurrencyType);
  v("DuplicateCurrencyUnderLayer", DuplicateCurrencyUnderLayer);
  v("_soundsController", _soundsController);
}

// An unknown currency type counts as 0 and is not looked up in the inventory.
uint64_t CurrencyBoxHandler::Stored() const {
  return IsKnownCurrency(CurrencyType) ? GameManager::Registry(engine()).PlayerInventoryData->GetValue(CurrencyType) : 0;
}

void CurrencyBoxHandler::OnEnable() {
  _inventoryChanged = GameManager::Registry(engine()).PlayerInventoryData->ChangerCurrencyEvent.Subscribe([this] {
    // A count-up in progress shows its own number until it reaches the new amount.
    if (!AnimationUpdateCurrency) Refresh();
  });
}

// The callback captures this object, so the subscription ends with the enabled time.
void CurrencyBoxHandler::OnDisable() { _inventoryChanged.Reset(); }

void CurrencyBoxHandler::Start() {
  if (!IsKnownCurrency(CurrencyType)) return;
  InventoryData& inventory = *GameManager::Registry(engine()).PlayerInventoryData;
  if (Image* image = ImageCurrency.Get())
    if (CurrencySprite sprite = inventory.GetSprite(CurrencyType)) image->SetSprite(sprite->Id());
  Refresh();
}

void CurrencyBoxHandler::Refresh() {
  if (!IsKnownCurrency(CurrencyType)) return;
  if (Text* text = TextCurrency.Get())
    text->SetText(GameManager::Registry(engine()).PlayerInventoryData->GetStringValue(CurrencyType));
}

void CurrencyBoxHandler::StartCountUp(const Transaction& gain) {
  _transactionInfo = gain;
  uint64_t stored = Stored();
  // The gain is expected to be in the inventory already: with 500 stored and a gain of 200 the
  // count starts at 300. With only 150 stored it starts at 0, as the unsigned difference would
  // wrap to a huge number.
  _preValue = stored > gain.Value ? stored - gain.Value : 0;
  AnimationUpdateCurrency = true;
  // Ends a shrink left from an earlier count-up, which would otherwise pull against the scale set
  // next.
  KillTweens(engine(), gameObject());
  transform().SetLocalScale(glm::vec3(kLandedScale));
  if (SoundsControllerUI* sounds = _soundsController.Get()) sounds->PlayCollectCurrency();
}

void CurrencyBoxHandler::Update() {
  if (!AnimationUpdateCurrency) return;
  // Read anew each frame, so the goal moves with gains or spending during the count.
  _newValue = Stored();
  // About a hundred frames for a big gain, one unit a frame for a small one.
  uint64_t step = _transactionInfo.Value >= 100 ? _transactionInfo.Value / 100 : 1;
  if (step == 0) step = 1;
  // The second test catches a sum that wraps past the largest number. From 300 to 500 in steps of
  // 2, 99 updates reach 498 and the hundredth ends the count.
  if (_preValue + step >= _newValue || _preValue + step < _preValue) {
    StopCountUp();
    return;
  }
  _preValue += step;
  if (Text* text = TextCurrency.Get()) text->SetText(FormattedString::GetString(_preValue));
}

void CurrencyBoxHandler::StopCountUp() {
  AnimationUpdateCurrency = false;
  if (Text* text = TextCurrency.Get()) text->SetText(FormattedString::GetString(_newValue));
  TweenScale(engine(), gameObject(), glm::vec3(kRestScale), 0.2f).SetEase(Ease::Linear).SetDelay(0.25f);
}

}  // namespace gloop
