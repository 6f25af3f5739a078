/*
 * Lists the fixed store keys with their owners and stamps the first start's time into the store.
 */
#include "game/persistence/SavedKeys.h"

#include <array>
#include <string>

#include "engine/Engine.h"
#include "engine/KeyValueStore.h"

namespace gloop::SavedKeys {

std::span<const FixedKey> FixedKeys() {
  // Static storage keeps the returned span valid after the call. The size is written out: a new
  // key needs it raised, and a size larger than the list would leave blank entries at the end.
  static constexpr std::array<FixedKey, 22> kKeys = {{
      {CapacityCargo, "resources (cargo)"},
      {GameInstallTime, "boot (services start)"},
      {ExitTime, "income (AFK farm)"},
      {CourierSpawnTime, "allies (courier)"},
      {OnFirstTimeHandedCurrency, "allies (courier)"},
      {exp, "progression (experience)"},
      {expValue, "progression (experience)"},
      {LevelTutor, "progression (experience)"},
      {QuestsInit, "quests (holder)"},
      {SecondEnterGame, "quests (tutorial)"},
      {TutorialKill, "quests (tutorial)"},
      {TutorialLast, "quests (tutorial)"},
      {TutorialQuest, "quests (tutorial)"},
      {TutorialUpgrade, "quests (tutorial)"},
      {TutorailUpgrade, "quests (tutorial)"},
      {passs, "income (passive income)"},
      {FPSSaveData, "settings"},
      {MusicValue, "settings"},
      {SoundValue, "settings"},
      {vibrationSaveData, "settings"},
      {LocaleKey, "settings"},
      {LocalKey, "settings"},
  }};
  return kKeys;
}

void WriteGameInstallTime(Engine& engine) {
  KeyValueStore& store = engine.Store();
  if (store.HasKey(GameInstallTime)) return;
  constexpr uint64_t kLocalKind = uint64_t(2) << 62;
  // The kind value 2 sets only bit 63, so the signed number printed below is negative: 5 ticks
  // would be stored as -9223372036854775803.
  uint64_t binary = kLocalKind | uint64_t(engine.Time().Now().Ticks());
  store.SetString(GameInstallTime, std::to_string(int64_t(binary)));
}

}  // namespace gloop::SavedKeys
