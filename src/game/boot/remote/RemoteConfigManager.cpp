/*
 * Fetches the remote configuration and turns the answer into parsed records and stored documents.
 * Init subscribes and then fetches; an answer, or a fetch that fails to start, ends in
 * ApplyRemoteSettings, which hands each key's text to its registered applier or else parses and
 * stores it. Built-in keys that the answer left out are then filled from files under the data
 * root, and the event is raised last, so its listeners find the documents in place. An applier has
 * to be registered before a network answer arrives for its read to be called.
 */
#include "game/boot/remote/RemoteConfigManager.h"

#include <algorithm>
#include <exception>
#include <functional>
#include <optional>

#include "engine/AssetDatabase.h"
#include "engine/Engine.h"
#include "engine/FieldsJson.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "game/boot/BootScene.h"
#include "game/core/RemoteRecords.h"
#include "game/progression/PlayerProperty.h"
#include "game/progression/PropertyChild.h"
#include "services/remote/IRemoteConfigService.h"
#include "services/remote/RemoteConfigHost.h"

namespace gloop {
namespace {

// A line's record before the remote values go over it: the numbers the designers authored.
PropertyChildData SeedFrom(const PropertyChild& line) {
  PropertyChildData d;
  d.Key = line.Id;
  d.CostValue = line.CostValue;
  d.IncrementFormulaValue = line.IncrementFormulaValue;
  d.IncrementFormulaValueV2 = line.IncrementFormulaValueV2;
  d.IncrementFormulaValueV3 = line.IncrementFormulaValueV3;
  d.FirstSubCurrency = line.FirstSubCurrency;
  d.SecondSubCurrency = line.SecondSubCurrency;
  d.MaxUpgradeLevel = line.MaxUpgradeLevel;
  d.upgradeType = line.upgradeType;
  return d;
}

}  // namespace

RemoteConfigManager::RemoteConfigManager(Engine& engine) : _engine(engine) {}

IRemoteConfigService& RemoteConfigManager::Service() { return _engine.Service<RemoteConfigHost>().Service(); }

void RemoteConfigManager::Init() {
  IRemoteConfigService& service = Service();
  // Subscribed before the fetch, so an answer delivered while FetchConfigs is still running is not
  // missed.
  _fetched = service.FetchCompleted.Subscribe([this](ConfigOrigin origin) { ApplyRemoteSettings(origin); });
  try {
    service.FetchConfigs(Json::object(), Json::object());
  } catch (const std::exception& e) {
    Log::Error(std::string("Remote configuration fetch could not start: ") + e.what());
    // Dropped first, so a late answer cannot run ApplyRemoteSettings again after this Default one.
    _fetched.Reset();
    ApplyRemoteSettings(ConfigOrigin::Default);
  }
}

void RemoteConfigManager::ApplyRemoteSettings(ConfigOrigin origin) {
  _origin = origin;
  _answered = true;
  std::vector<std::string> given;
  if (origin == ConfigOrigin::Remote) {
    IRemoteConfigService& service = Service();
    std::vector<std::string> keys = {kRemoteUpgradesKey, kRemoteEnemiesKey, kRemoteBaseValuesKey, kRemoteTimedRewardsKey};
    // An applier may be registered for one of the four built-in keys; the search keeps such a key
    // from being read twice.
    for (const auto& [key, applier] : _appliers)
      if (std::find(keys.begin(), keys.end(), key) == keys.end()) keys.push_back(key);
    for (const std::string& key : keys) {
      // A key without text is still read as an empty object but stays out of `given`, which lets
      // its shipped file replace that object below. A literal "{}" from the service counts as
      // given and keeps the file out.
      std::string text = service.GetJson(key, "");
      if (text.empty())
        text = "{}";
      else
        given.push_back(key);
      if (RemoteConfigApplier* applier = FindApplier(key)) {
        if (applier->read) applier->read(text);
        continue;
      }
      std::optional<Json> document = ParseRemoteText(text, key);
      // A text that does not parse leaves the key's records and document as they were. The key is
      // already in `given`, so the shipped file does not step in either.
      if (!document) continue;
      if (key == kRemoteUpgradesKey) ReadUpgrades(*document);
      if (key == kRemoteBaseValuesKey) ReadBaseValues(*document);
      // The document is moved away here, so the record readers above have to run first.
      _engine.Service<RemoteDocuments>().Set(key, CheckRemoteDocument(std::move(*document), key));
    }
  }
  // For a Cached or Default origin `given` is empty, so every built-in key without an applier is
  // looked up on disk. These files fill the documents only, not the two record lists.
  SetShippedDefaults(given);
  RemoteConfigDataEvent.Raise();
}

void RemoteConfigManager::SetShippedDefaults(const std::vector<std::string>& given) {
  const std::string folder = _engine.Service<BootSettings>().dataRoot + "/remote/";
  for (const char* key : {kRemoteUpgradesKey, kRemoteEnemiesKey, kRemoteBaseValuesKey, kRemoteTimedRewardsKey}) {
    if (FindApplier(key) || std::find(given.begin(), given.end(), key) != given.end()) continue;
    const std::string path = folder + key + ".json";
    // A missing file is normal and passes silently; one that exists but cannot be read is logged.
    if (!FileExists(path)) continue;
    std::string text, error;
    if (!ReadFile(path, &text, &error)) {
      Log::Warning("The default of remote key " + std::string(key) + " cannot be read: " + error);
      continue;
    }
    if (std::optional<Json> document = ParseRemoteText(text, key))
      _engine.Service<RemoteDocuments>().Set(key, CheckRemoteDocument(std::move(*document), key));
  }
}

void RemoteConfigManager::ReadUpgrades(const Json& document) {
  std::vector<PropertyChild*> lines = _engine.Assets().LoadAll<PropertyChild>("Player");
  // Supplies a record's starting values by key: the authored numbers of the first matching line,
  // or a record with only its key set. It holds `lines` by reference and must not outlive this
  // call.
  std::function<PropertyChildData(const std::string&)> seed = [&lines](const std::string& key) {
    for (PropertyChild* line : lines)
      if (line->Id == key) return SeedFrom(*line);
    PropertyChildData unknown;
    unknown.Key = key;
    return unknown;
  };
  ReadRemoteRecords(document, {.key = kRemoteUpgradesKey, .listField = "UpgradeableParts", .keyField = "Key"}, seed,
                    fallbackDefaultConfig.UpgradeableParts);
}

void RemoteConfigManager::ReadBaseValues(const Json& document) {
  std::vector<PlayerProperty*> properties = _engine.Assets().LoadAll<PlayerProperty>("Player");
  std::function<PropertyDataClass(const std::string&)> seed = [&properties](const std::string& name) {
    PropertyDataClass d{.Name = name};
    for (PlayerProperty* p : properties)
      if (p->Name == name) {
        d.BaseValue = p->BaseValue;
        break;
      }
    return d;
  };
  ReadRemoteRecords(document, {.key = kRemoteBaseValuesKey, .listField = "BaseProperties", .keyField = "Name"}, seed,
                    fallbackDefaultPlayerBaseValues.BaseProperties);
}

// The pointer leads into the vector, so adding another key may invalidate it; use it at once.
RemoteConfigApplier* RemoteConfigManager::FindApplier(const std::string& key) {
  for (auto& [existing, applier] : _appliers)
    if (existing == key) return &applier;
  return nullptr;
}

// Replacing in place keeps the key's original turn in ApplyRegistered.
void RemoteConfigManager::RegisterApplier(const std::string& key, RemoteConfigApplier applier) {
  if (RemoteConfigApplier* current = FindApplier(key))
    *current = std::move(applier);
  else
    _appliers.emplace_back(key, std::move(applier));
}

void RemoteConfigManager::ApplyRegistered() {
  for (auto& [key, applier] : _appliers)
    if (applier.apply) applier.apply();
}

const Json& RemoteConfigManager::RemoteDocument(const std::string& key) const {
  return _engine.Service<RemoteDocuments>().Get(key);
}

}  // namespace gloop
