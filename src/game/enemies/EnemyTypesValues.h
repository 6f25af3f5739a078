// The "Enemies" record of the remote configuration: one EnemyTypeData per kind, laid over the
// EnemySO assets once at boot so every enemy created afterwards uses the tuned numbers.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

#include "engine/Fields.h"
#include "game/enemies/EnemyTypeData.h"

namespace gloop {

class Engine;
class EnemySO;

// No game has more kinds than this; a longer remote list is damaged or hostile.
inline constexpr size_t kMaxRemoteEnemyKinds = 256;

class EnemyTypesValues {
 public:
  std::vector<EnemyTypeData> enemyTypes;

  // Appends one record per kind, in order: a document from the current assets.
  void MapItems(std::span<EnemySO* const> kinds);
  // Each kind takes the first record whose Key equals its own (case-sensitive); a kind without a
  // record keeps its numbers. An empty list changes nothing. Returns how many kinds were tuned.
  int SetScales(std::span<EnemySO* const> kinds) const;

  // Replaces the list by the records of a server's "Enemies" text, read as every remote record list
  // is (ReadRemoteRecords): each record starts from the numbers of its kind (when one has its Key, else
  // from an earlier record of that Key), and a field that is of the wrong type or outside the enemy
  // numbers' bounds keeps that number, with a warning naming the key and field. A record without a
  // text Key, or repeating an earlier Key, is dropped with a warning (the first record of a kind wins).
  // Text that is not a JSON object, or has no "enemyTypes" list of bounded length, leaves the list as
  // it was; false then.
  bool OverwriteFromJson(std::string_view text, std::span<EnemySO* const> kinds);

  void VisitFields(FieldVisitor& v) { v("enemyTypes", enemyTypes); }
};

// What the remote configuration calls with the "Enemies" text of a server answer: reads it into
// `record` (a fresh one when null) over the "Enemies" assets and lays it over them. Returns how many
// kinds were tuned; boot goes on whatever the text holds.
int ApplyRemoteEnemies(Engine& engine, std::string_view enemiesJson, EnemyTypesValues* record = nullptr);

}  // namespace gloop
