// The analytics events quests send ("quest_accepted", "quest_complete"), raised for the analytics
// log to forward; one per run.
#pragma once

#include <string>

#include "engine/Event.h"
#include "engine/Fields.h"
#include "engine/JsonFwd.h"

namespace gloop {

struct QuestAnalytics {
  // Event name and its parameters: {"quest_name": the title in the language of the moment,
  // "quest_id": the quest's id}. The analytics subsystem forwards them as GlobalPushEvent would.
  Event<const std::string&, const Json&> OnEvent;

  void Send(const std::string& name, const Json& parameters) { OnEvent.Raise(name, parameters); }
};

}  // namespace gloop
