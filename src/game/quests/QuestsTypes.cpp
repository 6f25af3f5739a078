/*
 * Makes the quest assets and components known to the engine and connects the quest holder to the
 * game's start. RegisterQuestsTypes fills the two type registries, then sets a hook that runs
 * QuestHolder::Init on the object it is given.
 */
#include "game/quests/QuestsTypes.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"
#include "game/core/GameRegistry.h"
#include "game/quests/Artifact.h"
#include "game/quests/BasicQuestSO.h"
#include "game/quests/CompleteAllQuests.h"
#include "game/quests/FindQuestTask.h"
#include "game/quests/GameTutorial.h"
#include "game/quests/HuntQuestTask.h"
#include "game/quests/KillQuestTask.h"
#include "game/quests/MainQuestGiver.h"
#include "game/quests/MainQuestGiverFiller.h"
#include "game/quests/MainQuestGiverHandler.h"
#include "game/quests/OpenLocationQuestTask.h"
#include "game/quests/QuestAnimationHandler.h"
#include "game/quests/QuestContentFiller.h"
#include "game/quests/QuestControllerUI.h"
#include "game/quests/QuestGiverContentFiller.h"
#include "game/quests/QuestHolder.h"
#include "game/quests/QuestInitializer.h"
#include "game/quests/QuestMenuHandler.h"
#include "game/quests/QuestMissionInitializer.h"
#include "game/quests/Questgiver.h"
#include "game/quests/QuestsHandler.h"
#include "game/quests/ScanQuestTask.h"
#include "game/quests/Shape.h"

namespace gloop {

void RegisterQuestsTypes(Engine& engine) {
  AssetRegistry& assets = engine.AssetTypes();
  // Registration is by concrete class, so the base quest and each task type derived for it have
  // their own line, and a new task type needs one too.
  assets.Register<BasicQuestSO>();
  assets.Register<KillQuestTask>();
  assets.Register<HuntQuestTask>();
  assets.Register<FindQuestTask>();
  assets.Register<OpenLocationQuestTask>();
  assets.Register<ScanQuestTask>();

  // QuestWindow is not in this list because it is abstract and cannot be created. The concrete
  // windows built on it, such as QuestsHandler and QuestMenuHandler, are registered instead.
  ComponentRegistry& components = engine.ComponentTypes();
  components.Register<QuestHolder>();
  components.Register<CompleteAllQuests>();
  components.Register<Artifact>();
  components.Register<Shape>();
  components.Register<Questgiver>();
  components.Register<MainQuestGiver>();
  components.Register<QuestControllerUI>();
  components.Register<QuestMissionInitializer>();
  components.Register<QuestGiverContentFiller>();
  components.Register<QuestInitializer>();
  components.Register<QuestContentFiller>();
  components.Register<QuestsHandler>();
  components.Register<QuestMenuHandler>();
  components.Register<MainQuestGiverHandler>();
  components.Register<MainQuestGiverFiller>();
  components.Register<QuestAnimationHandler>();
  components.Register<GameTutorial>();

  // The lambda captures nothing and finds the holder on the object passed in, so it holds no
  // pointer that could outlive a scene. An object without a QuestHolder is ignored.
  engine.Service<GameRegistryHooks>().InitQuestHolder = [](GameObject& object) {
    if (auto* holder = object.GetComponent<QuestHolder>()) holder->Init();
  };
}

}  // namespace gloop
