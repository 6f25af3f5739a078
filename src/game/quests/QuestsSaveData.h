// The records of the "Quest" save file: one per quest, in the order the quests were loaded.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/Fields.h"
#include "game/quests/QuestState.h"

namespace gloop {

struct QuestData {
  int32_t id = 0;
  QuestState state = QuestState::NotUse;
  int32_t amount = 0;

  void VisitFields(FieldVisitor& v) {
    v("id", id);
    v("state", state);
    v("amount", amount);
  }
};

// Written as {"playerSaveData":[{"amount":3,"id":1,"state":1}]}.
struct QuestsSaveData {
  std::vector<QuestData> playerSaveData;

  void VisitFields(FieldVisitor& v) { v("playerSaveData", playerSaveData); }
};

}  // namespace gloop
