// One amount with its resource's icon, shown on a copy of a currency template (the amount displays
// of the farm panel, the farm cards' extra prices and the timed income item).
#pragma once

#include <cstdint>

#include "engine/Fields.h"
#include "engine/Handle.h"
#include "game/core/Transaction.h"

namespace gloop {

class Engine;
class GameObject;

// The copy's first Text shows the short amount, its first Image the resource's icon.
class IncomeAmountDisplay {
 public:
  // Replaces any copy made before. Without a template only the amount is kept.
  void Create(Engine& engine, const TemplateRef& currencyTemplate, GameObject* parent, const Transaction& shown);
  void UpdateCurrencyValue(uint64_t amount);
  void Destroy();

  const Transaction& Shown() const { return _shown; }
  GameObject* Object() const;

 private:
  Engine* _engine = nullptr;
  ObjectId _object;
  Transaction _shown;
};

// The flying icons that carry a collected amount to the resource boxes: `count` copies of the
// template under `parent`, each with the resource's icon.
void SpawnFlyingResources(Engine& engine, const TemplateRef& animationTemplate, GameObject* parent,
                          const Transaction& collected, int count = 10);

}  // namespace gloop
