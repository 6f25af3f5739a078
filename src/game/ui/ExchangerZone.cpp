/*
 * Switches the exchanger's open button and its panel as something enters or leaves the trigger.
 * Entering offers the button, pressing it swaps the button for the panel, closing swaps them back,
 * and leaving hides both.
 */
#include "game/ui/ExchangerZone.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"

namespace gloop {
namespace {

// A reference that resolves to nothing is skipped, so a zone may lack either object.
void Show(const Scene& scene, const ObjectRef& ref, bool shown) {
  if (GameObject* o = ref.Get(scene)) o->SetActive(shown);
}

}  // namespace

void ExchangerZone::VisitFields(FieldVisitor& v) {
  v("ExchangerOpenBtn", ExchangerOpenBtn);
  v("ExchangerPanel", ExchangerPanel);
}

void ExchangerZone::Start() {
  if (GameObject* open = ExchangerOpenBtn.Get(scene()))
    if (auto* button = open->GetComponent<Button>()) _pressed = button->OnClick.Subscribe([this] { OpenExchangerPanel(); });
}

void ExchangerZone::OnTriggerEnter(Collider&) { Show(scene(), ExchangerOpenBtn, true); }

// The panel goes too, so an exchanger left open does not stay up outside the zone.
void ExchangerZone::OnTriggerExit(Collider&) {
  Show(scene(), ExchangerPanel, false);
  Show(scene(), ExchangerOpenBtn, false);
}

void ExchangerZone::OpenExchangerPanel() {
  Show(scene(), ExchangerPanel, true);
  Show(scene(), ExchangerOpenBtn, false);
}

void ExchangerZone::CloseExchangerPanel() {
  Show(scene(), ExchangerPanel, false);
  Show(scene(), ExchangerOpenBtn, true);
}

}  // namespace gloop
