/*
 * Keeps a material's properties in two independent maps, one for floats and one for colours, so
 * the same name may exist in both at once. The setters test for finite values before touching a
 * map, so a refused value does not create the property either. The getters look up without
 * inserting, so reading an unknown name does not make HasProperty true.
 */
#include "engine/render_model/Material.h"

#include <cmath>

#include <glm/glm.hpp>

#include "engine/Log.h"

namespace gloop {

void Material::SetFloat(std::string_view property, float value) {
  if (!std::isfinite(value)) {
    Log::Warning("Material '" + _name + "': '" + std::string(property) + "' kept its value, the new one is not finite");
    return;
  }
  // The map's transparent comparison takes the string_view as it is; a std::string key is built
  // only on a name's first set.
  auto it = _floats.find(property);
  if (it != _floats.end())
    it->second = value;
  else
    _floats.emplace(std::string(property), value);
}

float Material::GetFloat(std::string_view property) const {
  auto it = _floats.find(property);
  return it == _floats.end() ? 0.0f : it->second;
}

void Material::SetColor(std::string_view property, const glm::vec4& rgba) {
  if (!std::isfinite(rgba.x) || !std::isfinite(rgba.y) || !std::isfinite(rgba.z) || !std::isfinite(rgba.w)) {
    Log::Warning("Material '" + _name + "': colour '" + std::string(property) + "' kept its value, the new one is not finite");
    return;
  }
  auto it = _colors.find(property);
  if (it != _colors.end())
    it->second = rgba;
  else
    _colors.emplace(std::string(property), rgba);
}

glm::vec4 Material::GetColor(std::string_view property) const {
  auto it = _colors.find(property);
  return it == _colors.end() ? glm::vec4(0.0f) : it->second;
}

bool Material::HasProperty(std::string_view property) const {
  return _floats.find(property) != _floats.end() || _colors.find(property) != _colors.end();
}

}  // namespace gloop
