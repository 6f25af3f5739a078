#include "game/GameTypes.h"

#include "game/core/CoreTypes.h"
#include "game/core/StateDump.h"
#include "game/health/HealthTypes.h"
#include "game/income/IncomeTypes.h"
#include "game/progression/ProgressionTypes.h"
#include "game/quests/QuestsTypes.h"
#include "game/progression/StateDump.h"
#include "game/settings/SettingsTypes.h"

namespace gloop {

void RegisterGameTypes(Engine& engine) {
  RegisterCoreTypes(engine);
  RegisterHealthTypes(engine);
  RegisterProgressionTypes(engine);
  RegisterSettingsTypes(engine);
  RegisterIncomeTypes(engine);
  RegisterQuestsTypes(engine);
}

Json DumpGameState(Engine& engine) {
  Json state = DumpEconomyState(engine);
  Json progression = DumpProgressionState(engine);
  for (auto& [key, value] : progression.items()) state[key] = value;
  return state;
}

}  // namespace gloop
