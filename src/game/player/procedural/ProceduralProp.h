// A decoration spot: when the scene starts it grows a random stone and plant from its library.
#pragma once

#include "engine/Component.h"
#include "engine/Fields.h"

namespace gloop {

class ProceduralPropLibrary;

class ProceduralProp : public Component {
  GLOOP_COMPONENT(ProceduralProp)
 public:
  void VisitFields(FieldVisitor& v) override;
  void Start() override;

  AssetRef<ProceduralPropLibrary> library;

 private:
  void Place(const TemplateRef* prop);
  ObjectRef selfTransform;
};

}  // namespace gloop
