// A boot step a test steers: it reports when told (or at once, if set) and counts what the
// manager asks of it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "game/boot/ILoadable.h"
#include "game/boot/LoadingManager.h"

namespace gloop::testing_support {

class FakeStep : public Component, public ILoadable {
  GLOOP_COMPONENT(FakeStep)
 public:
  void Load(LoadingManager& m) override {
    manager = &m;
    ++loads;
    if (order) order->push_back(label);
    if (reportOnLoad) m.LoadFinished(*reportOnLoad);
  }
  std::string GetDescription() const override { return label + " running"; }
  std::string GetErrorMessage() const override { return label + " broke"; }
  bool GetIsCritical() const override { return critical; }
  int32_t GetWeight() const override { return weight; }
  void LocalUpdate() override { ++localUpdates; }
  int32_t GetPriority() const override { return priority; }

  void Report(bool ok) { manager->LoadFinished(ok); }

  std::string label = "step";
  int32_t priority = 10;
  int32_t weight = 5;
  bool critical = true;
  std::optional<bool> reportOnLoad;
  std::vector<std::string>* order = nullptr;
  LoadingManager* manager = nullptr;
  int loads = 0;
  int localUpdates = 0;
};

}  // namespace gloop::testing_support
