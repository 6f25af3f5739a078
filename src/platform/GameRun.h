// One run of the game on a persistent data folder, opened the way every start opens it: the settings
// database in that folder, an engine that saves there, the game's types and the designer data.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/Engine.h"
#include "platform/desktop/SqliteKeyValueStore.h"

namespace gloop {

struct GameRunDef {
  std::string dataDir{};   // the persistent data folder; it must exist
  std::string dataRoot{};  // designer data (assets, templates, texts); empty: none is loaded
  EngineDef engine{};
  // The component types the run knows; empty: every game type.
  std::function<void(Engine&)> registerTypes{};
};

struct GameRun {
  // The store outlives the engine that writes into it.
  std::unique_ptr<SqliteKeyValueStore> store;
  std::unique_ptr<Engine> engine;

  // Opens the store and the engine. False with a message (and, when asked, why the store would not
  // open); the run is left closed then.
  bool Open(const GameRunDef& def, std::string* error, SqliteKeyValueStore::OpenFailure* failure = nullptr);
  // The save data comes in first, then the scene file, as the boot would do it. False with a message
  // when the save data is damaged (nothing is loaded then).
  bool StartInScene(const std::string& sceneFile, std::string* error);
  // The application quits: the save files close and the run's last settings are committed. False when
  // the settings could not reach the file.
  bool QuitGame();
  void Close();
};

// Loads the designer data folder into the engine: the data assets, the templates' root and the texts.
void LoadDesignerData(Engine& engine, const std::string& dataRoot);

}  // namespace gloop
