// An upgrade shop: one card per upgrade line in list order, its blocker, and the marker that shows
// when at least one card's next price is covered.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Fields.h"
#include "game/core/CurrencyType.h"

namespace gloop {

class ContentFiller;
class PropertyChild;
class UpgradeBlocker;

class ShopFiller : public Component {
  GLOOP_COMPONENT(ShopFiller)
 public:
  std::vector<AssetRef<PropertyChild>> UpgradeFields;
  CurrencyType MainCurrency = CurrencyType::Brain;
  // The card, named "Card <line Id>" once made; without one a bare object with a ContentFiller
  // stands in (headless runs).
  TemplateRef ItemTemplate;
  // Parent of the cards; this object when not set.
  ObjectRef ContentField;
  Ref<UpgradeBlocker> Blocker;
  // Shown while UpgradeAvailable (the mark on the shop's tab).
  ObjectRef AvailableUpgradeMarker;

  void VisitFields(FieldVisitor& v) override;

  void Init();
  // Shown when the inventory covers the next price of at least one card, locked and maximum ones too.
  bool UpgradeAvailable() const { return _upgradeAvailable; }
  const std::vector<ContentFiller*>& Cards() const { return _cards; }

 private:
  void UpdateMarker();

  std::vector<ContentFiller*> _cards;
  bool _upgradeAvailable = false;
};

}  // namespace gloop
