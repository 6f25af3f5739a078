/*
 * Finds a resource box by its currency type with a linear search over the wired boxes, passing
 * over references that resolve to nothing. The static FindBox first looks up the HUD component in
 * the scene and then asks it.
 */
#include "game/ui/CurrencyCanvasPosition.h"

#include "engine/Scene.h"
#include "game/ui/CurrencyBoxHandler.h"

namespace gloop {

void CurrencyCanvasPosition::VisitFields(FieldVisitor& v) {
  v("Currencys", Currencys);
  v("ParrentCurrencys", ParrentCurrencys);
}

CurrencyBoxHandler* CurrencyCanvasPosition::Find(CurrencyType type) const {
  for (const Ref<CurrencyBoxHandler>& ref : Currencys)
    if (CurrencyBoxHandler* box = ref.Get(); box && box->CurrencyType == type) return box;
  return nullptr;
}

CurrencyBoxHandler* CurrencyCanvasPosition::FindBox(const Scene& scene, CurrencyType type) {
  auto* hud = scene.FindComponent<CurrencyCanvasPosition>(true);
  return hud ? hud->Find(type) : nullptr;
}

}  // namespace gloop
