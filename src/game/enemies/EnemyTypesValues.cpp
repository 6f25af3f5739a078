/*
 * Turns the remote text into records and lays them over the loaded kinds. ApplyRemoteEnemies loads
 * the assets, has OverwriteFromJson fill the list, then has SetScales copy each matching record
 * into its kind. The parse must come before the scaling, since SetScales reads only the stored
 * list.
 */
#include "game/enemies/EnemyTypesValues.h"

#include <functional>
#include <optional>
#include <string>

#include "engine/AssetDatabase.h"
#include "engine/Engine.h"
#include "game/core/RemoteRecords.h"
#include "game/enemies/EnemySO.h"

namespace gloop {
namespace {

const EnemySO* FindKind(std::span<EnemySO* const> kinds, const std::string& key) {
  for (const EnemySO* kind : kinds)
    if (kind && kind->Key == key) return kind;
  return nullptr;
}

}  // namespace

void EnemyTypesValues::MapItems(std::span<EnemySO* const> kinds) {
  for (const EnemySO* kind : kinds)
    if (kind) enemyTypes.emplace_back(*kind);
}

int EnemyTypesValues::SetScales(std::span<EnemySO* const> kinds) const {
  if (enemyTypes.empty()) return 0;
  int tuned = 0;
  for (EnemySO* kind : kinds) {
    if (!kind) continue;
    for (const EnemyTypeData& record : enemyTypes)
      if (record.Key == kind->Key) {
        kind->SetNewScales(record);
        ++tuned;
        // Stopping at the first match keeps later duplicates from overriding it and counts a kind
        // once.
        break;
      }
  }
  return tuned;
}

bool EnemyTypesValues::OverwriteFromJson(std::string_view text, std::span<EnemySO* const> kinds) {
  std::optional<Json> document = ParseRemoteText(std::string(text), "Enemies");
  if (!document) return false;
  // Supplies the starting numbers for a key: the loaded kind first, then a record already held,
  // else defaults carrying just the key.
  std::function<EnemyTypeData(const std::string&)> seed = [&](const std::string& key) {
    if (const EnemySO* kind = FindKind(kinds, key)) return EnemyTypeData(*kind);
    for (const EnemyTypeData& old : enemyTypes)
      if (old.Key == key) return old;
    EnemyTypeData fresh;
    fresh.Key = key;
    return fresh;
  };
  return ReadRemoteRecords(*document, {.key = "Enemies", .listField = "enemyTypes", .keyField = "Key", .maxRecords = kMaxRemoteEnemyKinds},
                           seed, enemyTypes);
}

int ApplyRemoteEnemies(Engine& engine, std::string_view enemiesJson, EnemyTypesValues* record) {
  EnemyTypesValues local;
  EnemyTypesValues& values = record ? *record : local;
  std::vector<EnemySO*> kinds = engine.Assets().LoadAll<EnemySO>("Enemies");
  // The result may be ignored: refused text leaves the list as it was, so a fresh record tunes
  // nothing, while a caller's filled one is still applied.
  values.OverwriteFromJson(enemiesJson, kinds);
  return values.SetScales(kinds);
}

}  // namespace gloop
