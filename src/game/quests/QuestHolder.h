// The game scene's quest holder: loads every quest asset, restores their progress from the "Quest"
// save file, lets the active ones listen again and removes offers of quests already taken.
#pragma once

#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Fields.h"

namespace gloop {

class BasicQuestSO;
class Engine;
class QuestMissionInitializer;

// The run's quest list (QuestHolder.listAllQuest), in the order the "Quest" asset folder gives.
struct QuestList {
  std::vector<BasicQuestSO*> listAllQuest;
};

class QuestHolder : public Component {
  GLOOP_COMPONENT(QuestHolder)
 public:
  static constexpr std::string_view kQuestFolder = "Quest";
  static constexpr std::string_view kQuestsInitKey = "QuestsInit";

  // The quest offer buttons placed in the world.
  std::vector<Ref<QuestMissionInitializer>> _buttonsMissions;

  void VisitFields(FieldVisitor& v) override;

  // Scene start, from the game registry: load, let the quests listen, clear taken offers.
  void Init();

  static std::vector<BasicQuestSO*>& listAllQuest(Engine& engine);
  // The first run resets every quest and saves them; later runs copy each quest's saved state and
  // count. A damaged file is reported and moved aside: the quests keep their asset values and the
  // next save writes a fresh file.
  static void LoadQuestProgress(Engine& engine);
  static void SaveQuestProgress(Engine& engine);
  static void SubscriptionEvent(Engine& engine);
  void ClearButtonsMission();
  static std::vector<BasicQuestSO*> GetCompletedQuests(Engine& engine);
  static int GetArchivalQuests(Engine& engine);
};

}  // namespace gloop
