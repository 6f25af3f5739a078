/*
 * Sets up, loads and limits a vignette's state; a constructor intensity that is not finite leaves
 * the default of 0.
 */
#include "engine/render_model/Vignette.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Fields.h"
#include "engine/Log.h"

namespace gloop {

Vignette::Vignette(const VignetteDef& def) : _active(def.active), _color(def.color) { SetIntensity(def.intensity); }

void Vignette::VisitFields(FieldVisitor& v) {
  v("active", _active);
  v("intensity", _intensity);
  v("color", _color);
  // Loading writes the member directly, so it goes through the setter afterwards: 1.5 in data
  // becomes 1.
  if (v.Loading()) SetIntensity(_intensity);
}

void Vignette::SetIntensity(float intensity) {
  if (!std::isfinite(intensity)) {
    Log::Warning("Vignette: intensity is not finite, kept " + std::to_string(_intensity));
    return;
  }
  _intensity = std::clamp(intensity, 0.0f, 1.0f);
}

}  // namespace gloop
