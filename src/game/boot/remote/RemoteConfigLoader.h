// The boot step that fetches the remote configuration and lays it over the upgrade lines, the enemy
// kinds and the properties' base values before the game scene is built.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"

namespace gloop {

class Engine;
class PlayerProperty;
class PropertyChild;

class RemoteConfigLoader : public Component {
  GLOOP_COMPONENT(RemoteConfigLoader)
 public:
  int32_t weight = 5;
  int32_t LoadingPriority = 10;
  // The assets the answer is laid over, loaded by the step.
  std::vector<PropertyChild*> properties;
  std::vector<PlayerProperty*> PlayerProperties;

  void VisitFields(FieldVisitor& v) override;

  std::string GetDescription() const { return "Fetching new Game Data..."; }
  std::string GetErrorMessage() const { return "Fetching has failed! Check your internet connection."; }
  bool GetIsCritical() const { return true; }
  int32_t GetWeight() const { return weight; }
  int32_t GetPriority() const { return LoadingPriority; }
  void LocalUpdate() {}

  // Starts the step; `report` is told the outcome (the loading manager's LoadFinished), once the
  // service has answered, or failure at once when the assets cannot be loaded.
  void Begin(std::function<void(bool)> report);

  // Class-wide: which of the deployment's environments is fetched. True unless a build says otherwise.
  static bool& isProduction(Engine& engine);

 private:
  Routine LoadRoutine();
  void RemoteCallback();

  std::function<void(bool)> _report;
  Connection _onData;
};

}  // namespace gloop
