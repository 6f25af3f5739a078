// Designer lists of stones and plants that decoration spots draw from, each with its chance.
#pragma once

#include <vector>

#include "engine/Assets.h"
#include "engine/Fields.h"

namespace gloop {

class Random;

class ProceduralPropLibrary : public Asset {
  GLOOP_ASSET(ProceduralPropLibrary)
 public:
  void VisitFields(FieldVisitor& v) override;

  // Null for none: an empty list draws nothing; otherwise a roll r in 0..100 must not exceed the
  // chance × 100, so even a chance of 0 lets r = 0 through.
  const TemplateRef* GetRandomStone(Random& random) const;
  const TemplateRef* GetRandomFlora(Random& random) const;

  float stoneChance = 1.0f;
  std::vector<TemplateRef> stones;
  float floraChance = 0.1f;
  std::vector<TemplateRef> flora;
};

}  // namespace gloop
