// The last boot step: after a short pause, replaces the boot scene with the game scene.
#pragma once

#include <cstdint>
#include <limits>
#include <string>

#include "engine/Component.h"
#include "engine/Fields.h"
#include "engine/Routine.h"
#include "game/boot/ILoadable.h"
#include "game/boot/LoadingManager.h"

namespace gloop {

class SceneLoader : public Component, public ILoadable, public ILoadableFailureDetail {
  GLOOP_COMPONENT(SceneLoader)
 public:
  // Never reports success: the game scene replaces the boot scene and this step with it. It reports
  // failure when the scene file is missing or unreadable, so the boot screen holds instead of
  // giving way to an empty world.
  void Load(LoadingManager& manager) override;
  std::string GetDescription() const override { return "Starting game..."; }
  std::string GetErrorMessage() const override { return "Failed to load a scene"; }
  bool GetIsCritical() const override { return true; }
  int32_t GetWeight() const override { return weight; }
  void LocalUpdate() override {}
  int32_t GetPriority() const override { return std::numeric_limits<int32_t>::max(); }
  std::string GetFailureDetail() const override { return _detail; }

  // "Game" is "<data root>/scenes/Game.json"; a name ending in ".json" is a path below the data root.
  std::string ScenePath() const;

  void VisitFields(FieldVisitor& v) override {
    v("weight", weight, AtLeast(0));
    v("sceneName", sceneName);
  }

  int32_t weight = 3;
  std::string sceneName = "Game";

 private:
  Routine Run();

  LoadingManager* _manager = nullptr;
  std::string _detail;
  RoutineId _routine;
};

}  // namespace gloop
