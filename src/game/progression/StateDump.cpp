/*
 * Gathers property values, upgrade levels, evolution states and the player's experience into one
 * JSON object by reading the loaded assets and the experience system. It only reads them, so the
 * result shows the state at the moment of the call.
 */
#include "game/progression/StateDump.h"

#include "engine/AssetDatabase.h"
#include "engine/Engine.h"
#include "engine/FieldsJson.h"
#include "game/progression/PlayerEvolution.h"
#include "game/progression/PlayerExperience.h"
#include "game/progression/PlayerProperty.h"
#include "game/progression/ProgressionContext.h"
#include "game/progression/PropertyChild.h"

namespace gloop {

Json DumpProgressionState(Engine& engine) {
  // nlohmann's default object keeps its keys sorted, which is what makes the bytes stable.
  Json state = Json::object();
  // Created as objects so that a section with no assets is written as {} and not as null.
  Json properties = Json::object(), upgrades = Json::object(), evolution = Json::object();
  for (PlayerProperty* p : engine.Assets().LoadAll<PlayerProperty>(""))
    properties[p->Name] = double(p->PropertyValue);
  for (PropertyChild* line : engine.Assets().LoadAll<PropertyChild>("")) upgrades[line->Id] = line->GetLevel();
  for (PlayerEvolution* e : engine.Assets().LoadAll<PlayerEvolution>(""))
    evolution[e->Id()] = {{"Level", e->Level}, {"CurrentUpgrades", e->CurrentUpgrades}};
  state["properties"] = std::move(properties);
  state["upgrades"] = std::move(upgrades);
  state["evolution"] = std::move(evolution);
  // Without an experience system the "experience" key is absent, so a reader has to allow for
  // that.
  if (PlayerExperience* exp = FindExperienceSystem(engine))
    state["experience"] = {{"Level", exp->Level()},
                           {"CurrentExperience", exp->CurrentExperience()},
                           {"ExperienceToLvlUp", exp->ExperienceToLvlUp()}};
  return state;
}

}  // namespace gloop
