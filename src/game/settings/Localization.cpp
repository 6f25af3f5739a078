/*
 * Keeps a text element showing the string that _id refers to. Each SetID overload updates _id and
 * calls Refresh, which asks the localizer for the text; Awake subscribes the same Refresh to the
 * language event, so a new language redraws it.
 */
#include "game/settings/Localization.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/localization/Localizer.h"
#include "engine/ui/Text.h"
#include "game/settings/LocaleSelector.h"

namespace gloop {

void Localization::VisitFields(FieldVisitor& v) {
  // The wrapper holds a reference to _id, so what the visitor writes lands in the component
  // itself.
  LocalizedStringFields id{_id};
  v("_id", id);
  v("_text", _text);
}

void Localization::Awake() {
  if (!_text.Get())
    if (Text* text = gameObject().GetComponent<Text>()) _text = RefTo(text);
  _languageChanged = LocaleSelector::ChangeLanguageHandler(engine()).Subscribe([this] { Refresh(); });
}

void Localization::SetID(const LocalizedString& id) {
  _id = id;
  Refresh();
}

void Localization::SetID(std::vector<std::string> arguments) {
  _id.arguments = std::move(arguments);
  Refresh();
}

void Localization::SetID(LocalizedString& id, std::vector<std::string> arguments) {
  id.arguments = std::move(arguments);
  _id = id;
  Refresh();
}

void Localization::Refresh() {
  Text* text = _text.Get();
  // Only a reference with both table and entry empty counts as unset; one with just an entry is
  // still looked up.
  if (!text || (_id.table.empty() && _id.entry.empty())) return;
  text->SetText(engine().Localization().Get(_id));
}

void Localization::Show(Text& text, const LocalizedString& id) {
  if (auto* localization = text.gameObject().GetComponent<Localization>()) {
    localization->SetID(id);
    return;
  }
  if (id.table.empty() && id.entry.empty()) return;
  text.SetText(text.engine().Localization().Get(id));
}

}  // namespace gloop
