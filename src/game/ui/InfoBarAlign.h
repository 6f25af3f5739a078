// Turns an enemy's floating bar to face the camera.
#pragma once

#include "engine/Component.h"
#include "engine/Fields.h"

namespace gloop {

class InfoBarAlign : public Component {
  GLOOP_COMPONENT(InfoBarAlign)
 public:
  void VisitFields(FieldVisitor& v) override;
  void LateUpdate() override;

  // The main camera; the scene's when not set.
  ObjectRef MainCam;
};

}  // namespace gloop
