#include "game/quests/QuestText.h"

#include "engine/Engine.h"
#include "engine/ui/Text.h"

namespace gloop {

void SetQuestText(Engine& engine, Text* text, const LocalizedString& string, std::vector<std::string> arguments) {
  if (!text || (string.table.empty() && string.entry.empty())) return;
  LocalizedString formatted = string;
  formatted.arguments = std::move(arguments);
  text->SetText(engine.Localization().Get(formatted));
}

}  // namespace gloop
