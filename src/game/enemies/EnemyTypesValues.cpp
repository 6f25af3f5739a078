#include "game/enemies/EnemyTypesValues.h"

#include <cmath>
#include <limits>
#include <string>

#include "engine/Engine.h"
#include "engine/JsonParse.h"
#include "engine/Log.h"
#include "game/core/CurrencyType.h"
#include "game/enemies/EnemySO.h"

namespace gloop {
namespace {

const EnemySO* FindKind(std::span<EnemySO* const> kinds, const std::string& key) {
  for (const EnemySO* kind : kinds)
    if (kind && kind->Key == key) return kind;
  return nullptr;
}

// Reads one remote record over `record`, field by field.
class RecordReader {
 public:
  RecordReader(const Json& json, EnemyTypeData& record, std::string owner)
      : _json(json), _record(record), _owner(std::move(owner)) {}

  void Number(const char* name, float& field, bool zeroAllowed, float maximum = std::numeric_limits<float>::max()) {
    auto it = _json.find(name);
    if (it == _json.end()) return;
    if (!it->is_number()) return Reject(name, "expected a number", field);
    double v = it->get<double>();
    if (!std::isfinite(v)) return Reject(name, "number not finite", field);
    if (v < 0.0 || (!zeroAllowed && v == 0.0)) return Reject(name, zeroAllowed ? "negative number" : "must be above 0", field);
    if (v > double(maximum)) return Reject(name, "number too large", field);
    field = float(v);
  }

  void Flag(const char* name, bool& field) {
    auto it = _json.find(name);
    if (it == _json.end()) return;
    if (!it->is_boolean()) {
      Log::Warning(_owner + "." + name + ": expected true or false; the kind keeps " + (field ? "true" : "false"));
      return;
    }
    field = it->get<bool>();
  }

  void Yield() {
    auto it = _json.find("Transactions");
    if (it == _json.end()) return;
    std::string why;
    std::vector<Transaction> parsed;
    if (!it->is_array()) {
      why = "expected a list";
    } else if (it->size() > kMaxRemoteEnemyTransactions) {
      why = "list too long";
    } else {
      for (size_t i = 0; i < it->size() && why.empty(); ++i) {
        const Json& item = (*it)[i];
        auto type = item.is_object() ? item.find("Type") : item.end();
        auto value = item.is_object() ? item.find("Value") : item.end();
        if (!item.is_object() || type == item.end() || value == item.end()) {
          why = "item " + std::to_string(i) + " needs a Type and a Value";
        } else if (!type->is_number_integer() || type->get<int64_t>() < 0 || type->get<int64_t>() >= int64_t(kCurrencyCount)) {
          why = "item " + std::to_string(i) + " names no resource";
        } else if (!value->is_number_unsigned() && !(value->is_number_integer() && value->get<int64_t>() == 0)) {
          why = "item " + std::to_string(i) + " needs a whole amount of at least 0";
        } else {
          parsed.emplace_back(CurrencyType(type->get<int64_t>()), value->get<uint64_t>());
        }
      }
    }
    if (!why.empty()) {
      Log::Warning(_owner + ".Transactions: " + why + "; the kind keeps its yield");
      return;
    }
    _record.Transactions = std::move(parsed);
  }

 private:
  void Reject(const char* name, const char* why, float kept) {
    Log::Warning(_owner + "." + name + ": " + why + "; the kind keeps " + std::to_string(kept));
  }

  const Json& _json;
  EnemyTypeData& _record;
  std::string _owner;
};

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
        break;
      }
  }
  return tuned;
}

bool EnemyTypesValues::OverwriteFromJson(std::string_view text, std::span<EnemySO* const> kinds) {
  Json document = ParseJson(text);
  if (document.is_discarded() || !document.is_object()) {
    Log::Warning("Enemies: the remote text is not a JSON object; every enemy kind keeps its numbers");
    return false;
  }
  auto list = document.find("enemyTypes");
  if (list == document.end()) return true;
  if (!list->is_array() || list->size() > kMaxRemoteEnemyKinds) {
    Log::Warning(std::string("Enemies.enemyTypes: ") + (list->is_array() ? "list too long" : "expected a list") +
                 "; every enemy kind keeps its numbers");
    return false;
  }
  std::vector<EnemyTypeData> records;
  for (size_t i = 0; i < list->size(); ++i) {
    const Json& item = (*list)[i];
    std::string where = "Enemies.enemyTypes[" + std::to_string(i) + "]";
    auto key = item.is_object() ? item.find("Key") : item.end();
    if (!item.is_object() || key == item.end() || !key->is_string()) {
      Log::Warning(where + ": a record needs a text Key; it is ignored");
      continue;
    }
    std::string name = key->get<std::string>();
    bool repeated = false;
    for (const EnemyTypeData& r : records) repeated = repeated || r.Key == name;
    if (repeated) {
      Log::Warning(where + " \"" + name + "\": the kind was listed before; the first record is kept");
      continue;
    }
    EnemyTypeData record;
    if (const EnemySO* kind = FindKind(kinds, name)) {
      record = EnemyTypeData(*kind);
    } else {
      for (const EnemyTypeData& old : enemyTypes)
        if (old.Key == name) {
          record = old;
          break;
        }
    }
    record.Key = name;
    RecordReader read(item, record, where + " \"" + name + "\"");
    read.Number("Damage", record.Damage, true);
    read.Number("Speed", record.Speed, true);
    read.Number("MaxHealth", record.MaxHealth, false);
    read.Number("ExpGain", record.ExpGain, true);
    read.Number("Weight", record.Weight, true);
    read.Number("CountEnemies", record.CountEnemies, true, kMaxRemoteCountEnemies);
    read.Number("SpawnTime", record.SpawnTime, false);
    read.Flag("ExpiringAll", record.ExpiringAll);
    read.Flag("LazyRunaway", record.LazyRunaway);
    read.Yield();
    records.push_back(std::move(record));
  }
  enemyTypes = std::move(records);
  return true;
}

int ApplyRemoteEnemies(Engine& engine, std::string_view enemiesJson, EnemyTypesValues* record) {
  EnemyTypesValues local;
  EnemyTypesValues& values = record ? *record : local;
  std::vector<EnemySO*> kinds = engine.Assets().LoadAll<EnemySO>("Enemies");
  values.OverwriteFromJson(enemiesJson, kinds);
  return values.SetScales(kinds);
}

}  // namespace gloop
