// The boot step that fetches the remote configuration and lays it over the upgrade lines, the enemy
// kinds and the properties' base values before the game scene is built.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Callback.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Routine.h"
#include "game/boot/ILoadable.h"

namespace gloop {

class Engine;
class PlayerProperty;
class PropertyChild;

class RemoteConfigLoader : public Component, public ILoadable {
  GLOOP_COMPONENT(RemoteConfigLoader)
 public:
  int32_t weight = 5;
  int32_t LoadingPriority = 10;
  // The assets the answer is laid over, loaded by the step.
  std::vector<PropertyChild*> properties;
  std::vector<PlayerProperty*> PlayerProperties;

  void VisitFields(FieldVisitor& v) override;

  // Remembers the manager and starts the routine; a retry of the held step starts it afresh.
  void Load(LoadingManager& manager) override;
  std::string GetDescription() const override { return "Fetching new Game Data..."; }
  std::string GetErrorMessage() const override { return "Fetching has failed! Check your internet connection."; }
  bool GetIsCritical() const override { return true; }
  int32_t GetWeight() const override { return weight; }
  int32_t GetPriority() const override { return LoadingPriority; }
  void LocalUpdate() override {}

  // Load with any report target in place of the manager's LoadFinished: told the outcome once the
  // service has answered, and failure at once when the assets cannot be loaded.
  void Begin(Callback<void(bool)> report);

  // Class-wide: which of the deployment's environments is fetched. True unless a build says otherwise.
  static bool& isProduction(Engine& engine);

 private:
  Routine LoadRoutine();
  void RemoteCallback();

  Callback<void(bool)> _report;
  Connection _onData;
  RoutineId _routine;
};

}  // namespace gloop
