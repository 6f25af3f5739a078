/*
 * Turns the slime's entry into the trigger into one unloading. The cargo is listed and moved to
 * the inventory first, and the show of pulses and flying icons then runs from that list. An empty
 * cargo therefore passes through without a pulse, an icon or an event.
 */
#include "game/allies/GetProductsToStation.h"

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/KeyValueStore.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/ui/Image.h"
#include "game/ads/GlobalPushEvent.h"
#include "game/ads/HapticHandler.h"
#include "game/allies/AllyWorld.h"
#include "game/allies/IStationResourceIcon.h"
#include "game/core/GameManager.h"
#include "game/persistence/SavedKeys.h"
#include "game/player/SlimePlayerController.h"
#include "game/resources/Cargo.h"
#include "game/resources/InventoryData.h"

namespace gloop {
namespace {

std::string SpriteId(Engine& engine, CurrencyType type) {
  // An unknown type gets an empty id, so the inventory data is never asked for a currency it
  // cannot know.
  if (!IsKnownCurrency(type)) return {};
  CurrencySprite sprite = GameManager::Registry(engine).PlayerInventoryData->GetSprite(type);
  return sprite ? sprite->Id() : std::string();
}

}  // namespace

void GetProductsToStation::VisitFields(FieldVisitor& v) {
  v("TemplateForAnimationResources", TemplateForAnimationResources);
  v("LinkOnUIVendorToBase", LinkOnUIVendorToBase);
}

void GetProductsToStation::OnTriggerEnter(Collider& other) {
  // The controller must sit on the collider's own object; other visitors to the trigger change
  // nothing.
  if (other.gameObject().GetComponent<SlimePlayerController>()) Unload();
}

void GetProductsToStation::Unload() {
  Engine& run = engine();
  Cargo& cargo = AllyWorld::PlayerCargo(run);
  // Copied before the next call empties the cargo, as the loop below needs the types and amounts.
  std::vector<Transaction> unloaded = cargo.ListCurrencies();
  cargo.UnloadingToInventory();
  KeyValueStore& store = run.Store();
  GameObject* parent = LinkOnUIVendorToBase.Get(scene());
  for (const Transaction& resource : unloaded) {
    std::string sprite = SpriteId(run, resource.Type);
    // Two resources give 20 pulses and up to 20 icons; the pulses come even when no template is
    // set.
    for (int n = 0; n < kIconsPerResource; ++n) {
      HapticHandler::OnResourcesAnimation(run);
      if (GameObject* icon = TemplateForAnimationResources.IsNull()
                                 ? nullptr
                                 : run.Instantiate(TemplateForAnimationResources, parent)) {
        if (auto* image = icon->GetComponentInChildren<Image>(true)) image->SetSprite(sprite);
        // The radius goes in before the start, so the burst already has its spread. An icon
        // without this interface is created but not launched.
        if (auto* flight = icon->GetComponent<IStationResourceIcon>()) {
          flight->SetExplosionRadius(kExplosionRadius);
          flight->StartAnimation(resource);
        }
      }
      // The key is stored on the first pass, so the remaining passes and later unloads send
      // nothing.
      if (!store.HasKey(SavedKeys::OnFirstTimeHandedCurrency)) {
        GlobalPushEvent::SendFirstTimeHandedCurrency(run);
        store.SetInt(SavedKeys::OnFirstTimeHandedCurrency, 1);
      }
    }
  }
}

}  // namespace gloop
