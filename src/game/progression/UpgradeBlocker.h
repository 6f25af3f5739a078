// Locks cards of an upgrade shop until gating lines are bought; the shop hands over its cards.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Fields.h"

namespace gloop {

class ContentFiller;
class PropertyChild;

class UpgradeBlocker : public Component {
 public:
  virtual void Init(const std::vector<ContentFiller*>& cards) = 0;
};

// One rule: the cards of ItemsToUnlock open once DeniedProperty has been bought at least once.
struct ItemAccesable {
  AssetRef<PropertyChild> DeniedProperty;
  std::vector<AssetRef<PropertyChild>> ItemsToUnlock;
  std::vector<ContentFiller*> LockedCards;

  ItemAccesable() = default;
  // A copy is the authored rule only: its cards and subscription belong to the shop it was set up in.
  ItemAccesable(const ItemAccesable& o) : DeniedProperty(o.DeniedProperty), ItemsToUnlock(o.ItemsToUnlock) {}
  ItemAccesable& operator=(const ItemAccesable& o) {
    DeniedProperty = o.DeniedProperty;
    ItemsToUnlock = o.ItemsToUnlock;
    LockedCards.clear();
    _onDeniedBought.Reset();
    return *this;
  }
  // The subscription points at this rule, so a moved rule starts unsubscribed like a copy.
  ItemAccesable(ItemAccesable&& o) : ItemAccesable(static_cast<const ItemAccesable&>(o)) {}
  ItemAccesable& operator=(ItemAccesable&& o) { return *this = static_cast<const ItemAccesable&>(o); }

  void VisitFields(FieldVisitor& v) {
    v("DeniedProperty", DeniedProperty);
    v("ItemsToUnlock", ItemsToUnlock);
  }
  void Init(const std::vector<ContentFiller*>& cards);
  void LockItems();

 private:
  Connection _onDeniedBought;
};

class MinionsUpgradeBlocker : public UpgradeBlocker {
  GLOOP_COMPONENT(MinionsUpgradeBlocker)
 public:
  std::vector<ItemAccesable> Settings;

  void VisitFields(FieldVisitor& v) override { v("Settings", Settings); }
  void Init(const std::vector<ContentFiller*>& cards) override;
};

}  // namespace gloop
