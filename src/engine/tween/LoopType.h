// How a looping tween begins its next loop.
#pragma once

namespace gloop {

enum class LoopType {
  Restart,      // jump back to the start value and play again
  Yoyo,         // play backwards to the start, then forwards again; an even count ends at the start
  Incremental,  // each loop carries on from where the last ended (end - start added per loop)
};

}  // namespace gloop
