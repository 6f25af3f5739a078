/*
 * Instantiates one stone and one flora template from the library and gives both this object's
 * position and rotation. Start stores the object's id first, because Place finds the spot through
 * it.
 */
#include "game/player/procedural/ProceduralProp.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "game/player/procedural/ProceduralPropLibrary.h"

namespace gloop {

void ProceduralProp::VisitFields(FieldVisitor& v) { v("library", library); }

void ProceduralProp::Start() {
  ProceduralPropLibrary* props = library.Get();
  if (!props) return;
  selfTransform.id = gameObject().Id();
  Random& random = engine().GetRandom();
  Place(props->GetRandomStone(random));
  Place(props->GetRandomFlora(random));
}

void ProceduralProp::Place(const TemplateRef* prop) {
  GameObject* spot = selfTransform.Get(scene());
  // A null template skips only this prop; the other one is still placed.
  if (!prop || !spot) return;
  GameObject* made = engine().Instantiate(*prop, spot);
  if (!made) return;
  made->transform().SetPosition(spot->transform().Position());
  made->transform().SetRotation(spot->transform().Rotation());
}

}  // namespace gloop
