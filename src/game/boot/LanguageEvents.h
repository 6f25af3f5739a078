// The language selector's class-wide "language changed" notification, which the settings window
// raises once a language has been applied (the first one at start included).
#pragma once

#include "engine/Event.h"

namespace gloop {

// Per run (engine.Service<LanguageEvents>()); the settings subsystem raises ChangeLanguageHandler.
struct LanguageEvents {
  Event<> ChangeLanguageHandler;
};

}  // namespace gloop
