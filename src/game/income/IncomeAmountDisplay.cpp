/*
 * Keeps one amount on screen through a copy of a template, remembered by id rather than by
 * pointer. Create makes the copy, sets its icon and hands the amount to UpdateCurrencyValue, which
 * later changes call directly. The id is resolved anew at each use, so once the copy is gone an
 * update only stores the number. The flying icons share the icon lookup but are not tracked after
 * they are made.
 */
#include "game/income/IncomeAmountDisplay.h"

#include "engine/Assets.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/FormattedString.h"
#include "game/core/GameManager.h"
#include "game/resources/InventoryData.h"

namespace gloop {

namespace {

void ShowIcon(Engine& engine, GameObject& object, CurrencyType type) {
  Image* image = object.GetComponentInChildren<Image>(true);
  // An unknown currency is stopped before the sprite lookup; the copy then keeps the template's
  // own picture.
  if (!image || !IsKnownCurrency(type)) return;
  if (CurrencySprite sprite = GameManager::Registry(engine).PlayerInventoryData->GetSprite(type))
    image->SetSprite(sprite->Id());
}

}  // namespace

void IncomeAmountDisplay::Create(Engine& engine, const TemplateRef& currencyTemplate, GameObject* parent,
                                 const Transaction& shown) {
  // The old copy goes first, while _engine still points to the engine it was made in.
  Destroy();
  _engine = &engine;
  // Stored ahead of the early returns, so Shown() is right even when no copy can be made.
  _shown = shown;
  if (currencyTemplate.IsNull()) return;
  GameObject* copy = engine.Instantiate(currencyTemplate, parent);
  if (!copy) return;
  _object = copy->Id();
  ShowIcon(engine, *copy, shown.Type);
  UpdateCurrencyValue(shown.Value);
}

void IncomeAmountDisplay::UpdateCurrencyValue(uint64_t amount) {
  _shown.Value = amount;
  if (GameObject* object = Object())
    if (Text* text = object->GetComponentInChildren<Text>(true)) text->SetText(FormattedString::GetString(amount));
}

void IncomeAmountDisplay::Destroy() {
  if (GameObject* object = Object()) object->scene().Destroy(*object);
  _object = {};
}

GameObject* IncomeAmountDisplay::Object() const {
  if (!_engine || _object.IsNull()) return nullptr;
  GameObject* object = _engine->GetScene().Resolve(_object);
  // An object already queued for destruction counts as gone, so it is neither updated nor
  // destroyed a second time.
  return object && !object->IsDestroyQueued() ? object : nullptr;
}

// The number of icons follows count, not the amount: 5 or 5000 collected give the same number. A
// count of 0 or less gives none.
void SpawnFlyingResources(Engine& engine, const TemplateRef& animationTemplate, GameObject* parent,
                          const Transaction& collected, int count) {
  if (animationTemplate.IsNull()) return;
  for (int i = 0; i < count; ++i)
    if (GameObject* icon = engine.Instantiate(animationTemplate, parent)) ShowIcon(engine, *icon, collected.Type);
}

}  // namespace gloop
