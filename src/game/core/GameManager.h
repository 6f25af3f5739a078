// The game scene's registry component: fills the scene entries when created, starts the shops,
// quests and windows when the scene starts.
#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Fields.h"
#include "game/core/GameRegistry.h"

namespace gloop {

class Engine;

class GameManager : public Component {
  GLOOP_COMPONENT(GameManager)
 public:
  // The class-wide entries of this run; the first touch runs the class initialisation.
  static GameRegistry& Registry(Engine& engine);

  void Awake() override;
  void Start() override;

  void VisitFields(FieldVisitor& v) override {
    v("ShopFillerList", ShopFillerList);
    v("QuestHolder", QuestHolder);
    v("_UIInitializer", _UIInitializer);
  }

  // Scene data: the objects carrying each shop filler, the quest holder and the UI initialiser.
  std::vector<ObjectRef> ShopFillerList;
  ObjectRef QuestHolder;
  ObjectRef _UIInitializer;
};

}  // namespace gloop
