/*
 * Loads the save in two passes: Run first tries every currency file of both families, and only
 * when all can be read does LoadSaveData fill the game. Load turns the result into a report to the
 * manager. Damaged files are remembered in _damaged, which SetAsideDamagedFiles works through
 * before asking the manager to run the step again.
 */
#include "game/boot/SerializationLoader.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "game/persistence/BinarySerializer.h"
#include "game/resources/SaveData.h"

namespace gloop {

void SerializationLoader::Start() {
  ShowSetAside(false);
  if (Button* button = setAsideButton.Get()) _setAsideClicked = button->OnClick.Subscribe([this] { SetAsideDamagedFiles(); });
}

void SerializationLoader::ShowSetAside(bool shown) {
  if (Button* button = setAsideButton.Get()) button->gameObject().SetActive(shown);
}

void SerializationLoader::Load(LoadingManager& manager) {
  _manager = &manager;
  bool ok = Run();
  // Set before the report, since a success starts the next step at once. Failures that list no
  // damaged file don't offer the button.
  ShowSetAside(!ok && !_damaged.empty());
  manager.LoadFinished(ok);
}

bool SerializationLoader::Run() {
  // The cargo and the inventory add what they read, so a second load would count the save twice.
  if (_loaded) return true;
  _detail.clear();
  _damaged.clear();
  Engine& run = engine();
  BinarySerializer& saves = run.Service<BinarySerializer>();
  std::string error;
  if (!saves.Init(&error)) {
    _detail = error + ". Nothing was changed.";
    return false;
  }
  // Goes on past a damaged file, so that one press of the button can deal with all of them.
  for (auto family : {CurrencySerializationType::Inventory, CurrencySerializationType::Cargo})
    for (CurrencyType type : AllCurrencyTypes()) {
      std::string why;
      if (!saves.Files().DeserializeCurrency(type, family, &why)) _damaged.push_back({type, family, why});
    }
  if (!_damaged.empty()) {
    _detail = _damaged.front().reason;
    // Three damaged files give the first one's reason and "(and 2 more)".
    if (_damaged.size() > 1) _detail += " (and " + std::to_string(_damaged.size() - 1) + " more)";
    _detail += ". Nothing was changed or deleted; set the damaged file aside to start that resource at 0.";
    return false;
  }
  if (!LoadSaveData(run, &error)) {
    _detail = error + ". Nothing was changed or deleted.";
    return false;
  }
  _loaded = true;
  return true;
}

void SerializationLoader::SetAsideDamagedFiles() {
  BinarySerializer& saves = engine().Service<BinarySerializer>();
  for (const DamagedFile& f : _damaged) {
    std::string movedTo, error;
    if (saves.Files().SetAsideDamaged(f.type, f.family, &movedTo, &error)) {
      Log::Warning("[Loading] Damaged save file set aside as '" + movedTo + "'; " + std::string(CurrencyName(f.type)) +
                   " starts at 0");
      _setAside.push_back(movedTo);
    } else {
      Log::Error("[Loading] " + error);
    }
  }
  // Retries only while this step is the one held. Load then rebuilds _damaged, so this must stay
  // after the loop.
  if (_manager && _manager->IsHeld() && _manager->CurrentComponent() == this) _manager->Retry();
}

}  // namespace gloop
