// Puts a translated string on a text element and puts it there again after every language change.
#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Fields.h"
#include "engine/localization/LocalizedString.h"

namespace gloop {

class Text;

class Localization : public Component {
  GLOOP_COMPONENT(Localization)
 public:
  // A new reference, copied.
  void SetID(const LocalizedString& id);
  // New format arguments on the current reference.
  void SetID(std::vector<std::string> arguments);
  // The arguments are set on the caller's reference too, as the caller goes on using it.
  void SetID(LocalizedString& id, std::vector<std::string> arguments);

  // Shows the reference's text in the current language; an empty reference leaves the text as it is.
  void Refresh();
  const LocalizedString& Id() const { return _id; }

  // Shows `id` on `text`: through the element's Localization when it has one, so it follows later
  // language changes, else once in the current language.
  static void Show(Text& text, const LocalizedString& id);

  void VisitFields(FieldVisitor& v) override;
  void Awake() override;
  void Start() override { Refresh(); }
  void OnDestroy() override { _languageChanged.Reset(); }

 private:
  LocalizedString _id;
  Ref<Text> _text;
  Connection _languageChanged;
};

// Lets a data file author a translated text as {"table": ..., "entry": ..., "arguments": [...]}.
struct LocalizedStringFields {
  LocalizedString& text;
  void VisitFields(FieldVisitor& v) {
    v("table", text.table);
    v("entry", text.entry);
    v("arguments", text.arguments);
  }
};

}  // namespace gloop
