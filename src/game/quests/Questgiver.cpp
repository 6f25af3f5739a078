/*
 * Looks up this giver's quest when the scene starts, and switches its panel as an object tagged
 * Player enters or leaves the trigger. The panel does not depend on the lookup, so it works even
 * when no quest matched.
 */
#include "game/quests/Questgiver.h"

#include "engine/AssetDatabase.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/physics/PhysicsComponents.h"
#include "game/quests/BasicQuestSO.h"
#include "game/quests/QuestHolder.h"

namespace gloop {

void Questgiver::Start() {
  // Loads the quests itself, so it does not rely on QuestHolder having filled its list. The first
  // matching id wins.
  for (BasicQuestSO* quest : engine().Assets().LoadAll<BasicQuestSO>(QuestHolder::kQuestFolder))
    if (quest->id == id) {
      questRef.asset = quest;
      return;
    }
  Log::Warning("Quest giver '" + gameObject().Path() + "' names quest id " + std::to_string(id) + ", which no quest has");
}

void Questgiver::OnTriggerEnter(Collider& other) {
  if (other.gameObject().CompareTag("Player")) OpenQuestUI();
}

void Questgiver::OnTriggerExit(Collider& other) {
  if (other.gameObject().CompareTag("Player")) CloseQuestUI();
}

void Questgiver::OpenQuestUI() {
  if (GameObject* panel = UIPanel.Get(scene())) panel->SetActive(true);
}

void Questgiver::CloseQuestUI() {
  if (GameObject* panel = UIPanel.Get(scene())) panel->SetActive(false);
}

}  // namespace gloop
