// The small panel over a closed level door: the level it opens at and what lies behind it.
#pragma once

#include "engine/Component.h"
#include "engine/Fields.h"

namespace gloop {

class Door;
class Text;

class DefaultDoorPanel : public Component {
  GLOOP_COMPONENT(DefaultDoorPanel)
 public:
  void VisitFields(FieldVisitor& v) override;
  void Start() override;

  // Both texts take the door's level as {0}; a door without a text leaves that text as authored.
  void Init(Door& door);

  Ref<Text> LevelText;
  Ref<Text> DescriptionText;

 private:
  // A panel its door filled in is already hidden by the door; hiding it again on its first showing
  // would blank it while the slime stands at the door.
  bool _initialised = false;
};

}  // namespace gloop
