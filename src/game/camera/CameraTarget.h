// The point the camera follows while the slime has control: kept on the slime every frame.
#pragma once

#include "engine/Component.h"

namespace gloop {

class CameraTarget : public Component {
  GLOOP_COMPONENT(CameraTarget)
 public:
  void Update() override;
  // Puts the point on the slime now, also while it does not follow (a show handing back early).
  void SnapToPlayer();
};

}  // namespace gloop
