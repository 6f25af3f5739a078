// Small hand-made property assets for the progression tests.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/AssetDatabase.h"
#include "engine/Engine.h"
#include "engine/Scene.h"
#include "game/progression/BlackMarketPropertyChild.h"
#include "game/progression/PlayerProperty.h"
#include "game/progression/PropertyChild.h"

namespace gloop::testing {

// value(L) = L^power * scale: with power 1 the bonus at level 3 is 3 * scale.
inline void SetLinear(PropertyChild& line, float scale, float power = 1.0f) {
  line.IncrementFormulaValue = {.C_coef = scale, .I_coef = power, .IsEmpty = false};
  line.IncrementFormulaValueV2.IsEmpty = true;
  line.IncrementFormulaValueV3.IsEmpty = true;
}

// cost(n) = (n^(n / 1e9 + 1) + n) * c, about 2 * n * c: an easy curve to read in tests.
inline void SetCost(PropertyChild& line, float c) { line.CostValue = {.C_coef = c, .I_coef = 1.0f, .R_coef = 0.0f, .K_coef = 1e9f}; }

template <class Line = PropertyChild>
Line& AddLine(Engine& engine, PlayerProperty& parent, const std::string& id, float scale = 1.0f, bool percent = false) {
  auto& line = static_cast<Line&>(engine.Assets().Add("Player/" + id, std::make_unique<Line>()));
  line.Id = id;
  line.isMultiplier = percent;
  line.MaxUpgradeLevel = 100;
  line._parent.asset = &parent;
  SetLinear(line, scale);
  SetCost(line, 10.0f);
  parent.UpgradeableParts.push_back({&line});
  return line;
}

inline PlayerProperty& AddProperty(Engine& engine, const std::string& name, float base) {
  auto& p = static_cast<PlayerProperty&>(engine.Assets().Add("Player/" + name + "Property", std::make_unique<PlayerProperty>()));
  p.Name = name;
  p.BaseValue = base;
  p.PropertyValue = base;
  return p;
}

}  // namespace gloop::testing
