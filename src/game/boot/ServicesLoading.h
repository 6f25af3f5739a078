// The boot step that starts the online services core, asks about consents and signs the player in.
#pragma once

#include <cstdint>
#include <string>

#include "engine/Component.h"
#include "engine/Fields.h"
#include "engine/Routine.h"
#include "game/boot/ILoadable.h"

namespace gloop {

class ServicesLoading : public Component, public ILoadable {
  GLOOP_COMPONENT(ServicesLoading)
 public:
  void Load(LoadingManager& manager) override;
  std::string GetDescription() const override { return "Loading VantorServices..."; }
  std::string GetErrorMessage() const override {
    return "Failed to connect with VantorServices! Check your internet connection";
  }
  bool GetIsCritical() const override { return true; }
  int32_t GetWeight() const override { return 5; }
  // Once the start attempt has ended: success while the core is Initialized, failure otherwise, again
  // at every fixed step, so a core that comes up later still resumes the pipeline.
  void LocalUpdate() override;
  int32_t GetPriority() const override { return LoadingPriority; }

  bool InitFinished() const { return _initFinished; }

  void VisitFields(FieldVisitor& v) override { v("LoadingPriority", LoadingPriority); }

  int32_t LoadingPriority = 10;

 private:
  Routine Run();

  LoadingManager* loadingManager = nullptr;
  bool _initFinished = false;
  RoutineId _routine;
};

}  // namespace gloop
