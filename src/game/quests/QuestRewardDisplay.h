// Reward lines and flying icons on the quest windows: copies of a template showing one resource
// with its icon and amount.
#pragma once

#include <string>
#include <vector>

#include "engine/Fields.h"
#include "game/core/Transaction.h"

namespace gloop {

class Engine;
class GameObject;

// A copy of `currencyTemplate` under `parent` (a bare object named "Currency" without one) showing the
// line through its CurrencyHandler; a copy without one shows the amount on its first text and the
// icon on its first image. Null for a resource the game does not know.
GameObject* CreateCurrencyDisplay(Engine& engine, const TemplateRef& currencyTemplate, GameObject* parent,
                                  const Transaction& line);

// `count` copies of `iconTemplate` under `parent`, each with the resource's icon, started as flying
// currency icons (ICurrencyFlight) with the whole gain. Returns the icons made.
std::vector<GameObject*> LaunchCurrencyIcons(Engine& engine, const TemplateRef& iconTemplate, GameObject* parent,
                                             const Transaction& gain, int count);

// The sprite id of a resource's icon in the inventory; empty when the art is missing.
std::string CurrencyIconSprite(Engine& engine, CurrencyType type);

}  // namespace gloop
