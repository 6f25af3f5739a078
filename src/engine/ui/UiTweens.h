// Value animations of interface elements: anchored moves and shakes, colour fades. Each tween is owned
// by the element's object, so destroying the object kills it.
#pragma once

#include <glm/vec2.hpp>

#include "engine/tween/Shake.h"
#include "engine/tween/TweenRef.h"

namespace gloop {

class Engine;
class Graphic;
class RectTransform;

TweenRef TweenAnchoredPosition(Engine& engine, RectTransform& rect, glm::vec2 end, float duration);
TweenRef ShakeAnchoredPosition(Engine& engine, RectTransform& rect, float duration, glm::vec2 strength, ShakeDef def = {});
// Fades the colour's alpha only; the colour itself may change meanwhile.
TweenRef TweenAlpha(Engine& engine, Graphic& graphic, float alpha, float duration);

}  // namespace gloop
