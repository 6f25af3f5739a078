// Puts a quest's translated text, with its numbers, on a text element.
#pragma once

#include <string>
#include <vector>

#include "engine/localization/LocalizedString.h"

namespace gloop {

class Engine;
class Text;

// An unset string (no table and no entry) leaves the text as it is, so a card keeps its authored
// wording where the quest gives none.
void SetQuestText(Engine& engine, Text* text, const LocalizedString& string, std::vector<std::string> arguments = {});

}  // namespace gloop
