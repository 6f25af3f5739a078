// The black market's list: the evolution item on top, one card per black-market line below it,
// rebuilt after every evolution with the caps and locks of the new stage.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Fields.h"
#include "game/core/CurrencyType.h"

namespace gloop {

class BlackMarketContentFiller;
class EvolutionUpgrade;
class PlayerEvolution;
class PropertyChild;

class BlackMarketUpgradeBlocker : public Component {
  GLOOP_COMPONENT(BlackMarketUpgradeBlocker)
 public:
  // Levels a black-market line gains per evolution stage.
  static constexpr int32_t kLevelsPerStage = 10;

  CurrencyType MainPurchasedShop = CurrencyType::Brain;
  // The card and the evolution item; without them bare objects stand in (headless runs).
  TemplateRef ItemTemplate;
  TemplateRef EvolutionItemPlace;
  // Parent of the list; this object when not set.
  ObjectRef ContentField;
  // Each must be a black-market line; any other is reported and left out.
  std::vector<AssetRef<PropertyChild>> UpgradeFields;
  AssetRef<PlayerEvolution> Evolution;
  AssetRef<PropertyChild> EvolutionDamage;
  // Stage × 10 after each rebuild.
  int32_t MaxLevel = 0;
  // Declared for the window that owns the list; nothing raises it.
  Event<> OnInit;

  void VisitFields(FieldVisitor& v) override;

  void Awake() override { Follow(); }
  void OnDestroy() override { _onEvolution.Reset(); }

  // The window's set-up: builds the list.
  void Init();
  void FillItems();

  // The cards of the last rebuild, in list order.
  const std::vector<BlackMarketContentFiller*>& Items() const { return _items; }
  EvolutionUpgrade* EvolutionItem() const { return _evolutionItem; }

 private:
  // Rebuilds after every evolution; safe to call again.
  void Follow();
  GameObject* Make(const TemplateRef& from, GameObject& parent, const std::string& name);

  std::vector<BlackMarketContentFiller*> _items;
  EvolutionUpgrade* _evolutionItem = nullptr;
  PlayerEvolution* _followed = nullptr;
  Connection _onEvolution;
};

}  // namespace gloop
