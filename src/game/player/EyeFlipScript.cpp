/*
 * Runs a repeating timer that sets "_Tile" to 1 and, through a delayed call, back to 0.
 */
#include "game/player/EyeFlipScript.h"

#include "engine/Engine.h"
#include "engine/render_model/Renderer.h"

namespace gloop {

void EyeFlipScript::VisitFields(FieldVisitor& v) {
  v("AnimationTime", AnimationTime);
  v("FlipTime", FlipTime);
  v("FlipMaterial", FlipMaterial);
}

void EyeFlipScript::SetTile(float value) {
  if (Renderer* renderer = FlipMaterial.Get())
    if (Material* material = renderer->material()) material->SetFloat("_Tile", value);
}

void EyeFlipScript::Update() {
  _animationTimer += engine().Time().DeltaTime();
  // The delayed call only raises this flag; the next Update restores the tile. When the timer also
  // runs out in that frame, the tile ends at 1.
  if (_flipped) {
    SetTile(0.0f);
    _flipped = false;
  }
  if (_animationTimer >= AnimationTime) {
    _animationTimer = 0.0f;
    SetTile(1.0f);
    Invoke(FlipTime, [this] { _flipped = true; });
  }
}

}  // namespace gloop
