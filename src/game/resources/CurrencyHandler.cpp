/*
 * Shows one transaction as text and icon, and can pay it from the player's inventory. Init and
 * UpdateCurrency both go through UpdateCurrencyValue, so the stored transaction and the text
 * change together.
 */
#include "game/resources/CurrencyHandler.h"

#include "engine/Assets.h"
#include "engine/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/FormattedString.h"
#include "game/core/GameManager.h"
#include "game/resources/InventoryData.h"

namespace gloop {

void CurrencyHandler::VisitFields(FieldVisitor& v) {
  v("ImageCurrency", ImageCurrency);
  v("TextCurrency", TextCurrency);
  v("_transaction", _transaction);
}

void CurrencyHandler::Init(const Transaction& transaction) {
  UpdateCurrencyValue(transaction);
  Image* image = ImageCurrency.Get();
  // The amount is already shown by now, so an unknown resource loses just its icon.
  if (!image || !IsKnownCurrency(transaction.Type)) return;
  if (CurrencySprite icon = GameManager::Registry(engine()).PlayerInventoryData->GetSprite(transaction.Type))
    image->SetSprite(icon->Id());
}

void CurrencyHandler::UpdateCurrencyValue(const Transaction& transaction) {
  _transaction = transaction;
  if (Text* text = TextCurrency.Get()) text->SetText(FormattedString::GetString(transaction.Value));
}

bool CurrencyHandler::UpdateCurrency(const Transaction& transaction) {
  UpdateCurrencyValue(transaction);
  // The payment uses the stored copy as a one-line list. When it fails, the unaffordable amount
  // stays on screen.
  return GameManager::Registry(engine()).PlayerInventoryData->Purchase({&_transaction, 1});
}

}  // namespace gloop
