/*
 * Holds one run's store and engine together from opening to closing. Open comes first and prepares
 * both, StartInScene then loads the save data before the scene, and QuitGame writes the store.
 * Close, which Open also calls, drops both.
 */
#include "platform/GameRun.h"

#include <filesystem>

#include "engine/AssetDatabase.h"
#include "engine/SceneBuilder.h"
#include "engine/localization/Localizer.h"
#include "game/GameTypes.h"
#include "game/resources/SaveData.h"

namespace gloop {

bool GameRun::Open(const GameRunDef& def, std::string* error, SqliteKeyValueStore::OpenFailure* failure) {
  Close();
  store = SqliteKeyValueStore::Open(SqliteKeyValueStore::PathIn(def.dataDir), error, failure);
  // The engine is created only after this point, so a failed open leaves none behind.
  if (!store) return false;
  engine = std::make_unique<Engine>(def.engine);
  engine->SetStore(store.get());
  engine->SetPersistentDataPath(def.dataDir);
  // A given registerTypes replaces the game's own registration rather than adding to it.
  if (def.registerTypes)
    def.registerTypes(*engine);
  else
    RegisterGameTypes(*engine);
  if (!def.dataRoot.empty()) LoadDesignerData(*engine, def.dataRoot);
  return true;
}

bool GameRun::StartInScene(const std::string& sceneFile, std::string* error) {
  std::string why;
  if (!LoadSaveData(*engine, &why)) {
    if (error) *error = "Save data is corrupted! " + why + ". Nothing was changed or deleted.";
    return false;
  }
  engine->LoadSceneFile(sceneFile);
  return true;
}

bool GameRun::QuitGame() {
  if (!engine) return true;
  CloseSaveData(*engine);
  return !store || store->Save();
}

void GameRun::Close() {
  // The engine holds a plain pointer to the store, so it has to go first.
  engine.reset();
  store.reset();
}

void LoadDesignerData(Engine& engine, const std::string& dataRoot) {
  if (std::error_code ec; std::filesystem::is_directory(dataRoot + "/assets", ec)) engine.Assets().LoadFolder(dataRoot + "/assets");
  engine.Templates().SetRoot(dataRoot + "/templates");
  engine.Localization().LoadFolder(dataRoot + "/locales");
}

}  // namespace gloop
