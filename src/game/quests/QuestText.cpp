#include "game/quests/QuestText.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/localization/Localizer.h"
#include "engine/ui/Text.h"
#include "game/settings/Localization.h"

namespace gloop {

void SetQuestText(Engine& engine, Text* text, const LocalizedString& string, std::vector<std::string> arguments) {
  if (!text || (string.table.empty() && string.entry.empty())) return;
  LocalizedString formatted = string;
  formatted.arguments = std::move(arguments);
  text->SetText(engine.Localization().Get(formatted));
  // The text keeps following the language: a card built before the player switches reads the new one.
  auto* localization = text->gameObject().GetComponent<Localization>();
  if (!localization) localization = text->gameObject().AddComponent<Localization>();
  localization->SetID(formatted);
}

}  // namespace gloop
