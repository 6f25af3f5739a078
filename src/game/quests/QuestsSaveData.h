// The records of the "Quest" save file: one per quest, in the order the quests were loaded.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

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

// Written as {"playerSaveData":[{"id":1,"state":1,"amount":3}]}.
struct QuestsSaveData {
  std::vector<QuestData> playerSaveData;

  void VisitFields(FieldVisitor& v) { v("playerSaveData", playerSaveData); }

  // The file's text with each record's members in the order the game has always written them (id,
  // state, amount), so a saved file matches an older one byte for byte; a plain dump would sort them.
  std::string FileText() const {
    nlohmann::ordered_json records = nlohmann::ordered_json::array();
    for (const QuestData& q : playerSaveData)
      records.push_back({{"id", q.id}, {"state", int32_t(q.state)}, {"amount", q.amount}});
    nlohmann::ordered_json file = nlohmann::ordered_json::object();
    file["playerSaveData"] = std::move(records);
    return file.dump();
  }
};

}  // namespace gloop
