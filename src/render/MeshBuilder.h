// The game's shapes made by code: every kind of look is a few primitives put together on the CPU
// once at start. Vertices carry which of the instance's colours they take and which moving part
// (leg, arm, wing, eye, mouth) they belong to, so one instanced draw poses a whole crowd.
#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render_model/Look.h"

namespace gloop {

// Which colour a vertex takes: the look's three, then fixed ink, white and skin.
enum class ColorSlot : uint8_t { Main = 0, Accent = 1, Detail = 2, Ink = 3, White = 4, Skin = 5 };
// Parts the vertex shader moves: legs and arms swing about their pivot height, wings flap about
// theirs, eyes close with the blink and the mouth opens.
enum class Part : uint8_t { Rigid = 0, LegLeft, LegRight, ArmLeft, ArmRight, WingLeft, WingRight, Eye, Mouth };

struct MeshVertex {
  glm::vec3 position;
  glm::vec3 normal;
  glm::vec4 extra;  // colour slot, part, pivot height, pivot side (x)
};

struct MeshData {
  std::vector<MeshVertex> vertices;
  std::vector<uint32_t> indices;
  size_t TriangleCount() const { return indices.size() / 3; }
};

class MeshBuilder {
 public:
  // Everything added next takes this slot and part (and the part's pivot).
  MeshBuilder& Use(ColorSlot slot, Part part = Part::Rigid, glm::vec2 pivot = glm::vec2(0.0f));
  // An ellipsoid with its centre and half-sizes.
  MeshBuilder& Sphere(glm::vec3 center, glm::vec3 radii, int rings = 12, int segments = 18);
  // A capsule standing along y from `bottom` to `top` (the caps' centres are `radius` inside).
  MeshBuilder& Capsule(glm::vec3 bottom, float top, float radius, int rings = 10, int segments = 16);
  MeshBuilder& Box(glm::vec3 center, glm::vec3 size);
  // A round column (or cone, or frustum) standing on `bottom`.
  MeshBuilder& Cylinder(glm::vec3 bottom, float height, float radiusBottom, float radiusTop, int segments = 20);
  // A flat ring in the xz plane at height y.
  MeshBuilder& Annulus(float y, float inner, float outer, int segments = 48);
  // A flat ribbon winding out from the centre (the dizzy spiral).
  MeshBuilder& Spiral(float y, float turns, float outer, float width, int steps = 64);
  // Vertices added from `first` on are turned about y by `degrees` and moved by `offset`.
  MeshBuilder& Place(size_t first, float degrees, glm::vec3 offset);
  size_t Mark() const { return _mesh.vertices.size(); }

  MeshData Take() { return std::move(_mesh); }

 private:
  void Vertex(glm::vec3 p, glm::vec3 n);
  void Triangle(uint32_t a, uint32_t b, uint32_t c);
  MeshData _mesh;
  glm::vec4 _extra{0.0f};
};

// The mesh of a kind at its default size (a look's own size scales it).
MeshData BuildLookMesh(LookKind kind);
// A unit quad in the xz plane for blob shadows, glows and particles, centred on the origin.
MeshData BuildGroundQuad();

}  // namespace gloop
