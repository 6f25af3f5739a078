/*
 * Shows a farm's gathered amount as a bar and a number, and pays it out on request. Initialize
 * ties the panel to a backend and subscribes to its accrual event, which then drives every
 * refresh. The backend is kept as an id and looked up at each use, so a backend that has gone
 * makes refresh and collect do nothing. The bar takes the exact amount, the number only its whole
 * part.
 */
#include "game/income/PassiveIncomePanelHandler.h"

#include <cmath>
#include <cstdint>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "game/core/GameManager.h"
#include "game/income/AfkFarmAbstractSO.h"
#include "game/income/PassiveIncomeBackend.h"
#include "game/resources/InventoryData.h"

namespace gloop {

namespace {
// Converting a float outside the range of uint64_t is undefined, so both ends are handled first.
// The negated test also sends NaN to 0. 0.9 gives 0 and 12.7 gives 12.
uint64_t WholeAmount(float gathered) {
  if (!(gathered >= 1.0f)) return 0;
  // As a float this literal rounds up to 2^64, so whatever passes the test fits in the result.
  if (gathered >= 18446744073709551615.0f) return UINT64_MAX;
  return uint64_t(std::trunc(gathered));
}
}  // namespace

void PassiveIncomePanelHandler::VisitFields(FieldVisitor& v) {
  v("_slider", _slider);
  v("CurrencyTemplate", CurrencyTemplate);
  v("_currencyParent", _currencyParent);
  v("_collectButton", _collectButton);
  v("CurrencyTemplateAnimate", CurrencyTemplateAnimate);
  v("ParentSpawnAnimateCurrency", ParentSpawnAnimateCurrency);
}

void PassiveIncomePanelHandler::Awake() {
  if (Button* collect = _collectButton.Get()) _collectPressed = collect->OnClick.Subscribe([this] { CollectReward(); });
}

void PassiveIncomePanelHandler::OnDestroy() {
  _farmChanged.Reset();
  _collectPressed.Reset();
  _currencyHandler.Destroy();
}

PassiveIncomeBackend* PassiveIncomePanelHandler::Backend() const {
  return dynamic_cast<PassiveIncomeBackend*>(scene().Resolve(_backend));
}

void PassiveIncomePanelHandler::Initialize(PassiveIncomeBackend& backend) {
  _backend = backend.Id();
  _currencyHandler.Destroy();
  AfkFarmAbstractSO* farm = backend.Farm();
  // Brain only stands in so that the display has a resource to show when there is no farm.
  CurrencyType type = farm ? farm->IncomeType : CurrencyType::Brain;
  _currencyHandler.Create(engine(), CurrencyTemplate, _currencyParent.Get(scene()),
                          {type, WholeAmount(backend.CollectedCurrency)});
  UpdateInfoAboutFarm();
  // Assigning replaces the connection of the previous set-up. OnDisable drops it, so a disabled
  // panel follows the farm again only after another Initialize.
  _farmChanged = backend.OnChangeStateFarmEvent.Subscribe([this] { UpdateInfoAboutFarm(); });
}

void PassiveIncomePanelHandler::UpdateInfoAboutFarm() {
  PassiveIncomeBackend* backend = Backend();
  if (!backend) return;
  if (Slider* bar = _slider.Get()) {
    // The maximum first: a value above the old maximum would otherwise be clipped to it.
    bar->SetMaxValue(backend->CurrentMaxAmount);
    bar->SetValue(backend->CollectedCurrency);
  }
  _currencyHandler.UpdateCurrencyValue(WholeAmount(backend->CollectedCurrency));
}

void PassiveIncomePanelHandler::CollectReward() {
  PassiveIncomeBackend* backend = Backend();
  if (!backend || !backend->Farm()) return;
  uint64_t amount = WholeAmount(backend->CollectedCurrency);
  // Below one whole unit nothing is paid and nothing is reset: a press at 0.8 leaves the 0.8 to
  // grow.
  if (amount == 0) return;
  Transaction collected{backend->Farm()->IncomeType, amount};
  GameManager::Registry(engine()).PlayerInventoryData->Add({&collected, 1});
  SpawnFlyingResources(engine(), CurrencyTemplateAnimate, ParentSpawnAnimateCurrency.Get(scene()), collected);
  // Resets the gathered amount to 0, in the store as well. At 12.7 the inventory has received 12
  // by now.
  backend->CollectCurrency();
}

}  // namespace gloop
