/*
 * Fills the panel's two texts from the door's localized strings, and hides on Start a panel that
 * has not been filled by then.
 */
#include "game/world/DefaultDoorPanel.h"

#include <string>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/localization/Localizer.h"
#include "engine/ui/Text.h"
#include "game/widgets/ScreenElements.h"
#include "game/world/Door.h"

namespace gloop {

void DefaultDoorPanel::VisitFields(FieldVisitor& v) {
  v("LevelText", LevelText);
  v("DescriptionText", DescriptionText);
}

void DefaultDoorPanel::Start() {
  if (!_initialised) gameObject().SetActive(false);
}

void DefaultDoorPanel::Init(Door& door) {
  _initialised = true;
  auto fill = [&](const Ref<Text>& text, LocalizedString value) {
    if (value.entry.empty()) return;
    // `value` is this lambda's own copy, so the door's strings keep their arguments unchanged.
    value.arguments = {std::to_string(door.lvl)};
    SetText(text, engine().Localization().Get(value));
  };
  fill(LevelText, door._descriptionLvl);
  fill(DescriptionText, door._description);
}

}  // namespace gloop
