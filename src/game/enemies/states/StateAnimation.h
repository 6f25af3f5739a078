// The four animation flags every AI state sets on entry, in the order the graphs expect them.
#pragma once

#include "game/enemies/AIController.h"

namespace gloop {

inline void SetStateFlags(AIController& ai, bool idle, bool falling, bool running, bool attacking) {
  ai.AnimatorSetBool("isIdle", idle);
  ai.AnimatorSetBool("isFalling", falling);
  ai.AnimatorSetBool("isRunning", running);
  ai.AnimatorSetBool("isAttacking", attacking);
}

}  // namespace gloop
