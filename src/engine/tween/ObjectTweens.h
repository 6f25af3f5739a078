// Value animations of scene objects: moves, scales, turns, punches and shakes of a transform.
// Each tween is owned by its object, so destroying the object kills its tweens.
#pragma once

#include <cstdint>

#include <glm/fwd.hpp>

#include "engine/Handle.h"
#include "engine/tween/Punch.h"
#include "engine/tween/Shake.h"
#include "engine/tween/TweenRef.h"

namespace gloop {

class Engine;
class GameObject;

inline uint64_t TweenOwnerKey(ObjectId id) { return (uint64_t(id.generation) << 32) | id.index; }

TweenRef TweenPosition(Engine& engine, GameObject& object, glm::vec3 end, float duration);
TweenRef TweenLocalPosition(Engine& engine, GameObject& object, glm::vec3 end, float duration);
TweenRef TweenScale(Engine& engine, GameObject& object, glm::vec3 end, float duration);
TweenRef TweenRotation(Engine& engine, GameObject& object, glm::quat end, float duration);
// Euler degrees; with SetRelative, (0, 0, 360) is one whole turn about the view axis.
TweenRef TweenLocalEuler(Engine& engine, GameObject& object, glm::vec3 endDegrees, float duration);
TweenRef PunchPosition(Engine& engine, GameObject& object, glm::vec3 punch, float duration, PunchDef def = {});
TweenRef PunchScale(Engine& engine, GameObject& object, glm::vec3 punch, float duration, PunchDef def = {});
TweenRef ShakePosition(Engine& engine, GameObject& object, float duration, glm::vec3 strength, ShakeDef def = {});
TweenRef ShakeLocalPosition(Engine& engine, GameObject& object, float duration, glm::vec3 strength, ShakeDef def = {});
// Kills every tween of the object (complete = jump each to its end first).
int KillTweens(Engine& engine, GameObject& object, bool complete = false);

}  // namespace gloop
