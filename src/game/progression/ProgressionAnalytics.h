// The analytics events progression sends ("upgrade_bought", "player_level"), raised for the
// analytics log to forward; one per run.
#pragma once

#include <string>

#include "engine/Event.h"
#include "engine/Fields.h"
#include "engine/JsonFwd.h"

namespace gloop {

struct ProgressionAnalytics {
  // Event name and its parameters, e.g. ("upgrade_bought", {"name": "Damage", "level": 5}); the analytics
  // subsystem forwards them as its GlobalPushEvent would.
  Event<const std::string&, const Json&> OnEvent;

  void Send(const std::string& name, const Json& parameters) { OnEvent.Raise(name, parameters); }
};

}  // namespace gloop
