// The game-wide quest events of one run: what quests announce, what they count, and what they ask of
// the enemies. One per run (engine.Service<QuestEvents>()), so every test starts with no listeners.
#pragma once

#include <cstdint>
#include <string>

#include "engine/Event.h"

namespace gloop {

struct QuestEvents {
  // BasicQuestSO.AdvancementEvent: a quest was taken, or counted a step (raised after its state is
  // final, so listeners read the completed quest). Quest cards and the tutorial refresh on it.
  Event<> AdvancementEvent;
  // BasicQuestSO.CompletQuestEvent: a quest reached its aim.
  Event<> CompletQuestEvent;

  // Raised by other parts of the game and counted here.
  // EntityHealModefire_ZoneEntityModifier.EnemyGlobalDie: the kind Key of every zone enemy that dies,
  // eaten by the slime or killed by an ally.
  Event<const std::string&> EnemyGlobalDie;
  // Door.OpenLocationEvent: the keyRoom of a level door the level-up show opens.
  Event<int32_t> OpenLocationEvent;
  // EntityHealModefire_ZoneEntityModifier.FirstEnemyKillForTutorial: a kill by the slime while the
  // tutorial's kill step is not done; the tutorial hides its compass on it.
  Event<> FirstEnemyKillForTutorial;

  // Artifact.PickUpItemEvent: the idKey of an artefact the slime picked up.
  Event<int32_t> PickUpItemEvent;
  // FindQuestTask.BeginFindEvent: a find quest with this key was taken or found active at start.
  Event<int32_t> BeginFindEvent;
  // QuestContentFiller.ScanCurrentQuestEvent: a reward was claimed in the quest list.
  Event<> ScanCurrentQuestEvent;

  // Asked of every enemy (its ControlQuestTargetObject): show or hide the hunt marker of enemies whose
  // kind Key is enemyTypeKey, or of every enemy when anyType is set. Arguments: key, show, anyType.
  Event<const std::string&, bool, bool> OnShowHuntTarget;
};

}  // namespace gloop
