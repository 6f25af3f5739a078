// Motions several screens share.
#pragma once

#include "engine/Handle.h"

namespace gloop {

class Engine;
class GameObject;

// An endless up-and-down bob of `distance` each way over `duration` (sine ease): the anchored position
// for an interface element, the local position otherwise. Replaces the object's earlier tweens.
TweenId StartBob(Engine& engine, GameObject& object, float distance, float duration);

}  // namespace gloop
