// Clips its branch of the UI to its own rectangle: list entries scrolled out of view neither show nor take taps.
#pragma once

#include "engine/Component.h"

namespace gloop {

class RectMask : public Component {
  GLOOP_COMPONENT(RectMask)
};

}  // namespace gloop
