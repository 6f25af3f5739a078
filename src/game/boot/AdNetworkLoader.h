// The boot step that records the first start and brings the ad network up for the ads controller.
#pragma once

#include <cstdint>
#include <string>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Fields.h"
#include "engine/Routine.h"
#include "game/boot/ILoadable.h"

namespace gloop {

class Engine;

// Class-wide in the design: whether the network is up, and the "initialised" handler, which must
// outlive the boot scene, as a late answer still has to start the ads controller.
struct AdNetworkStartup {
  bool IsAdNetworkInitialized = false;
  bool initRequested = false;
  Connection onInitialized;
};

class AdNetworkLoader : public Component, public ILoadable {
  GLOOP_COMPONENT(AdNetworkLoader)
 public:
  void Load(LoadingManager& manager) override;
  std::string GetDescription() const override { return "Configuring game data..."; }
  std::string GetErrorMessage() const override { return "Failed to load Adlume"; }
  bool GetIsCritical() const override { return false; }
  int32_t GetWeight() const override { return weight; }
  // Success once the network is up. A network that does not answer within the deployment's
  // time-out is reported as failed (not critical), so loading goes on without adverts.
  void LocalUpdate() override;
  int32_t GetPriority() const override { return LoadingPriority; }

  // Subscribes the handler and initialises the network with the platform's key and every kind (15).
  static void InitAdNetwork(Engine& engine);
  static bool IsAdNetworkInitialized(Engine& engine);

  void VisitFields(FieldVisitor& v) override {
    v("weight", weight, AtLeast(0));
    v("LoadingPriority", LoadingPriority);
  }

  int32_t weight = 5;
  int32_t LoadingPriority = 10;

 private:
  Routine Run();

  LoadingManager* loadingManager = nullptr;
  bool _reported = false;
  RoutineId _routine;
};

}  // namespace gloop
