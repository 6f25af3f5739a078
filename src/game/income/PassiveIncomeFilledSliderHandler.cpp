#include "game/income/PassiveIncomeFilledSliderHandler.h"

#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "game/income/PassiveIncomeBackend.h"

namespace gloop {

void PassiveIncomeFilledSliderHandler::VisitFields(FieldVisitor& v) {
  v("_backend", _backend);
  v("_fill", _fill);
}

void PassiveIncomeFilledSliderHandler::Awake() {
  if (!_fill.Get())
    if (Image* image = gameObject().GetComponent<Image>()) _fill = RefTo(image);
  if (PassiveIncomeBackend* backend = _backend.Get())
    _farmChanged = backend->OnChangeStateFarmEvent.Subscribe([this] { Refresh(); });
  Refresh();
}

void PassiveIncomeFilledSliderHandler::Refresh() {
  PassiveIncomeBackend* backend = _backend.Get();
  Image* fill = _fill.Get();
  if (!backend || !fill) return;
  float gathered = backend->CollectedCurrency, capacity = backend->CurrentMaxAmount;
  // A capacity of 0 belongs to a farm that has not been built up yet: nothing to show.
  fill->SetFillAmount(gathered > 0.0f && capacity > 0.0f ? gathered / capacity : 0.0f);
}

}  // namespace gloop
