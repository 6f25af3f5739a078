// How a surface looks to the renderer: a name and named float and colour properties ("_Disolve", "_Tile").
#pragma once

#include <map>
#include <string>
#include <string_view>

#include <glm/vec4.hpp>

namespace gloop {

// A plain value: copying it makes an independent material, which is how renderers get private ones.
// Property names keep the designers' spelling letter for letter.
class Material {
 public:
  Material() = default;
  explicit Material(std::string name) : _name(std::move(name)) {}

  const std::string& Name() const { return _name; }
  void SetName(std::string name) { _name = std::move(name); }

  // A value that is not finite is refused with a warning; the property keeps its value.
  void SetFloat(std::string_view property, float value);
  // 0 for a property the material does not have.
  float GetFloat(std::string_view property) const;
  // Linear RGBA.
  void SetColor(std::string_view property, const glm::vec4& rgba);
  // Transparent black for a colour the material does not have.
  glm::vec4 GetColor(std::string_view property) const;
  // True once the property was set, as a float or as a colour.
  bool HasProperty(std::string_view property) const;

  const std::map<std::string, float, std::less<>>& Floats() const { return _floats; }
  const std::map<std::string, glm::vec4, std::less<>>& Colors() const { return _colors; }

 private:
  std::string _name;
  std::map<std::string, float, std::less<>> _floats;
  std::map<std::string, glm::vec4, std::less<>> _colors;
};

}  // namespace gloop
