/*
 * Turns a look kind into one indexed triangle mesh by adding primitives to growing vertex and
 * index lists. Use sets the colour slot, part and pivot, and every vertex added afterwards is
 * stamped with them until the next Use. Each primitive notes the vertex count before it starts,
 * because indices count from the start of the whole mesh, and winds its triangles
 * counter-clockwise seen from outside, or from above for flat shapes. BuildLookMesh picks the
 * recipe for a kind and moves the finished mesh out. The look vertex shader reads the stamped
 * parts and pivots to swing, flap and blink.
 */
#include "render/MeshBuilder.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

namespace gloop {

namespace {
constexpr float kPi = glm::pi<float>();
}

// Leaving out the part resets it to Rigid with a zero pivot, so a body added after a leg does not
// swing with that leg. Slot and part travel as floats in one vec4; the shader adds 0.5 and
// truncates to get the whole numbers back.
MeshBuilder& MeshBuilder::Use(ColorSlot slot, Part part, glm::vec2 pivot) {
  _extra = glm::vec4(float(slot), float(part), pivot.x, pivot.y);
  return *this;
}

// Normalising here lets callers pass a direction of any length, as Sphere does, but a zero vector
// has no direction and would give NaN.
void MeshBuilder::Vertex(glm::vec3 p, glm::vec3 n) { _mesh.vertices.push_back({p, glm::normalize(n), _extra}); }

// Takes indices into the whole mesh, not into the current primitive, so callers add their own base
// first.
void MeshBuilder::Triangle(uint32_t a, uint32_t b, uint32_t c) {
  _mesh.indices.push_back(a);
  _mesh.indices.push_back(b);
  _mesh.indices.push_back(c);
}

// Rings run from the top pole to the bottom one. The first and last vertex of a ring share a
// place, which gives segments + 1 vertices a ring: the defaults make 13 * 19 = 247 vertices and 12
// * 18 * 2 = 432 triangles. No radius may be zero, since the normal divides by it.
MeshBuilder& MeshBuilder::Sphere(glm::vec3 center, glm::vec3 radii, int rings, int segments) {
  uint32_t base = uint32_t(_mesh.vertices.size());
  for (int r = 0; r <= rings; ++r) {
    float v = float(r) / float(rings);
    float phi = v * kPi;
    for (int s = 0; s <= segments; ++s) {
      float theta = float(s) / float(segments) * 2.0f * kPi;
      glm::vec3 unit{std::sin(phi) * std::cos(theta), std::cos(phi), std::sin(phi) * std::sin(theta)};
      // The normal of an ellipsoid is the unit direction divided by the radii.
      Vertex(center + unit * radii, unit / radii);
    }
  }
  uint32_t stride = uint32_t(segments + 1);
  for (int r = 0; r < rings; ++r)
    for (int s = 0; s < segments; ++s) {
      uint32_t a = base + uint32_t(r) * stride + uint32_t(s), b = a + stride;
      // Here a + 1 is the next vertex round the ring and b the one below a. At each pole one
      // triangle of the pair shrinks to nothing, which costs an index triple but needs no special
      // case.
      Triangle(a, a + 1, b);
      Triangle(a + 1, b + 1, b);
    }
  return *this;
}

MeshBuilder& MeshBuilder::Capsule(glm::vec3 bottom, float top, float radius, int rings, int segments) {
  // A sphere split at its equator, the halves pushed apart to the capsule's length.
  uint32_t base = uint32_t(_mesh.vertices.size());
  // The straight part between the caps. The marker's bar runs from 0.28 to 0.8 with radius 0.1, so
  // it is 0.32 long. A capsule too short for its caps clamps to zero and becomes a plain sphere
  // that reaches above `top`.
  float length = std::max(0.0f, top - bottom.y - 2.0f * radius);
  int half = rings / 2;
  // One ring more than a sphere has, because the equator is emitted twice. With 10 rings, r = 5
  // and r = 6 both give ring 5 at 90 degrees: the first is lifted by the length, the second is
  // not, and the band between them is the straight wall. Keep `rings` even, or the split misses
  // the equator.
  for (int r = 0; r <= rings + 1; ++r) {
    int ring = r <= half ? r : r - 1;
    float phi = float(ring) / float(rings) * kPi;
    float lift = r <= half ? length : 0.0f;
    for (int s = 0; s <= segments; ++s) {
      float theta = float(s) / float(segments) * 2.0f * kPi;
      glm::vec3 unit{std::sin(phi) * std::cos(theta), std::cos(phi), std::sin(phi) * std::sin(theta)};
      Vertex(bottom + glm::vec3(0, radius + lift, 0) + unit * radius, unit);
    }
  }
  uint32_t stride = uint32_t(segments + 1);
  for (int r = 0; r < rings + 1; ++r)
    for (int s = 0; s < segments; ++s) {
      uint32_t a = base + uint32_t(r) * stride + uint32_t(s), b = a + stride;
      Triangle(a, a + 1, b);
      Triangle(a + 1, b + 1, b);
    }
  return *this;
}

MeshBuilder& MeshBuilder::Box(glm::vec3 center, glm::vec3 size) {
  glm::vec3 h = size * 0.5f;
  const glm::vec3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
  // Each face gets four vertices of its own, 24 in all, because a corner shared between faces
  // could carry only one normal and the edges would shade as if rounded.
  for (const glm::vec3& n : normals) {
    // Two axes across the face; (u, w, n) is right-handed, so the face winds counter-clockwise seen from outside.
    glm::vec3 u = std::abs(n.y) > 0.5f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
    glm::vec3 w = glm::cross(n, u);
    uint32_t base = uint32_t(_mesh.vertices.size());
    for (auto [a, b] : {std::pair{-1.f, -1.f}, {1.f, -1.f}, {1.f, 1.f}, {-1.f, 1.f}})
      Vertex(center + (n + u * a + w * b) * h, n);
    Triangle(base, base + 1, base + 2);
    Triangle(base, base + 2, base + 3);
  }
  return *this;
}

MeshBuilder& MeshBuilder::Cylinder(glm::vec3 bottom, float height, float radiusBottom, float radiusTop, int segments) {
  uint32_t base = uint32_t(_mesh.vertices.size());
  // The wall's normal tilts up by how much the radius shrinks per unit of height: 1.1 to 1.0 over
  // 0.35 gives about 0.29, and equal radii give a level normal. The floor on the height avoids
  // dividing by zero.
  float slope = (radiusBottom - radiusTop) / std::max(height, 1e-4f);
  for (int s = 0; s <= segments; ++s) {
    float theta = float(s) / float(segments) * 2.0f * kPi;
    glm::vec3 d{std::cos(theta), 0, std::sin(theta)};
    glm::vec3 n = glm::normalize(d + glm::vec3(0, slope, 0));
    Vertex(bottom + d * radiusBottom, n);
    Vertex(bottom + d * radiusTop + glm::vec3(0, height, 0), n);
  }
  for (int s = 0; s < segments; ++s) {
    uint32_t a = base + uint32_t(s) * 2;
    // Even offsets are the bottom rim and odd ones the top rim, so a + 2 and a + 3 are the next
    // bottom and top vertices.
    Triangle(a, a + 1, a + 2);
    Triangle(a + 1, a + 3, a + 2);
  }
  for (int cap = 0; cap < 2; ++cap) {
    float y = cap ? height : 0.0f;
    float radius = cap ? radiusTop : radiusBottom;
    // A cone's tip needs no cap; its triangles would all have zero area.
    if (radius <= 0.0f) continue;
    glm::vec3 n{0, cap ? 1.0f : -1.0f, 0};
    uint32_t centre = uint32_t(_mesh.vertices.size());
    // Caps repeat the rim's positions instead of reusing the wall's vertices, because their
    // normals point straight up or down.
    Vertex(bottom + glm::vec3(0, y, 0), n);
    for (int s = 0; s <= segments; ++s) {
      float theta = float(s) / float(segments) * 2.0f * kPi;
      Vertex(bottom + glm::vec3(std::cos(theta) * radius, y, std::sin(theta) * radius), n);
    }
    for (int s = 0; s < segments; ++s) {
      uint32_t a = centre + 1 + uint32_t(s);
      // The two caps face opposite ways, so their winding is reversed too; with one order for
      // both, one of them would face into the column.
      if (cap)
        Triangle(centre, a + 1, a);
      else
        Triangle(centre, a, a + 1);
    }
  }
  return *this;
}

MeshBuilder& MeshBuilder::Annulus(float y, float inner, float outer, int segments) {
  uint32_t base = uint32_t(_mesh.vertices.size());
  for (int s = 0; s <= segments; ++s) {
    float theta = float(s) / float(segments) * 2.0f * kPi;
    glm::vec3 d{std::cos(theta), 0, std::sin(theta)};
    Vertex(d * inner + glm::vec3(0, y, 0), {0, 1, 0});
    Vertex(d * outer + glm::vec3(0, y, 0), {0, 1, 0});
  }
  for (int s = 0; s < segments; ++s) {
    uint32_t a = base + uint32_t(s) * 2;
    // Vertices alternate inner and outer, and this order makes both triangles face +y. Spiral lays
    // out its ribbon the same way.
    Triangle(a, a + 2, a + 1);
    Triangle(a + 1, a + 2, a + 3);
  }
  return *this;
}

MeshBuilder& MeshBuilder::Spiral(float y, float turns, float outer, float width, int steps) {
  uint32_t base = uint32_t(_mesh.vertices.size());
  for (int s = 0; s <= steps; ++s) {
    float t = float(s) / float(steps);
    float theta = t * turns * 2.0f * kPi;
    float r = outer * t;
    glm::vec3 d{std::cos(theta), 0, std::sin(theta)};
    // The ribbon widens from 30% of `width` at the centre to all of it at the end. `outer` is the
    // middle of the ribbon there, so the dizzy spiral with 0.5 and 0.12 reaches out to 0.56.
    float w = width * (0.3f + 0.7f * t);
    // Near the centre half the width is more than the radius; without the clamp the inner edge
    // would cross to the far side and fold the ribbon.
    Vertex(d * std::max(0.0f, r - w * 0.5f) + glm::vec3(0, y, 0), {0, 1, 0});
    Vertex(d * (r + w * 0.5f) + glm::vec3(0, y, 0), {0, 1, 0});
  }
  for (int s = 0; s < steps; ++s) {
    uint32_t a = base + uint32_t(s) * 2;
    Triangle(a, a + 2, a + 1);
    Triangle(a + 1, a + 2, a + 3);
  }
  return *this;
}

// Take `first` from Mark before adding the vertices to be moved. The turn is about the origin's y
// axis and comes before the offset; 90 degrees takes +z to +x. Pivots in `extra` stay as they were
// given, so they must already suit the final place.
MeshBuilder& MeshBuilder::Place(size_t first, float degrees, glm::vec3 offset) {
  float c = std::cos(glm::radians(degrees)), s = std::sin(glm::radians(degrees));
  auto turn = [&](glm::vec3 v) { return glm::vec3(c * v.x + s * v.z, v.y, -s * v.x + c * v.z); };
  for (size_t i = first; i < _mesh.vertices.size(); ++i) {
    _mesh.vertices[i].position = turn(_mesh.vertices[i].position) + offset;
    _mesh.vertices[i].normal = turn(_mesh.vertices[i].normal);
  }
  return *this;
}

namespace {

// Eyes on the +z (forward) side: white balls with dark pupils, closing about their own middle.
void Eyes(MeshBuilder& b, float y, float z, float spread, float radius, float pupil) {
  for (float side : {-1.0f, 1.0f}) {
    glm::vec3 c{side * spread, y, z};
    b.Use(ColorSlot::White, Part::Eye, {y, 0}).Sphere(c, glm::vec3(radius), 10, 14);
    // The pupil is pushed forward so that it just shows through the white: for the jelly the white
    // ends at z 0.48 and the pupil at 0.489. Both take the same pivot height, so they close
    // together.
    b.Use(ColorSlot::Ink, Part::Eye, {y, 0}).Sphere(c + glm::vec3(0, 0, radius * 0.75f), glm::vec3(pupil, pupil, pupil * 0.6f), 8, 12);
  }
}

void Jelly(MeshBuilder& b) {
  // Unit footprint, one metre tall at default size; the body sits on the ground.
  b.Use(ColorSlot::Main).Sphere({0, 0.5f, 0}, {0.5f, 0.5f, 0.5f}, 18, 28);
  // Eyes and mouth sit partly inside the body, whose surface is a sphere of radius 0.5 about y
  // 0.5. Moving them back by more than a little would hide the mouth, which stands out by less
  // than 0.01.
  Eyes(b, 0.68f, 0.36f, 0.17f, 0.12f, 0.065f);
  b.Use(ColorSlot::Ink, Part::Mouth, {0.42f, 0}).Sphere({0, 0.42f, 0.46f}, {0.1f, 0.05f, 0.04f}, 8, 12);
}

// A pill person at 1.8 m: legs, capsule body, arms, round head with dot eyes.
void Person(MeshBuilder& b, ColorSlot legs, float height) {
  // Only heights scale; widths, depths and radii stay fixed. At 1.9 the factor is about 1.056,
  // which puts the head's centre at 1.65 and its top at 1.9.
  float k = height / 1.8f;
  for (float side : {-1.0f, 1.0f}) {
    Part leg = side < 0 ? Part::LegLeft : Part::LegRight;
    // The pivot at 0.62 is the hip and lies inside the body capsule, which starts at 0.55, so the
    // swinging top of the leg stays covered.
    b.Use(legs, leg, {0.62f * k, 0}).Capsule({side * 0.14f, 0.0f, 0}, 0.7f * k, 0.12f);
    Part arm = side < 0 ? Part::ArmLeft : Part::ArmRight;
    b.Use(ColorSlot::Main, arm, {1.18f * k, 0}).Capsule({side * 0.37f, 0.72f * k, 0}, 1.22f * k, 0.085f);
    // The hand uses the arm's part and shoulder pivot; with any other it would come loose from the
    // arm as it swings.
    b.Use(ColorSlot::Skin, arm, {1.18f * k, 0}).Sphere({side * 0.37f, 0.72f * k, 0}, glm::vec3(0.08f), 6, 8);
  }
  b.Use(ColorSlot::Main).Capsule({0, 0.55f * k, 0}, 1.32f * k, 0.31f);
  b.Use(ColorSlot::Skin).Sphere({0, 1.56f * k, 0}, glm::vec3(0.25f), 12, 16);
  for (float side : {-1.0f, 1.0f})
    b.Use(ColorSlot::Ink, Part::Eye, {1.6f * k, 0}).Sphere({side * 0.09f, 1.6f * k, 0.225f}, {0.04f, 0.055f, 0.03f}, 6, 8);
}

}  // namespace

// Heights start at the object's origin, and most standing things rest on y = 0. A kind that
// matches no case gives an empty mesh.
MeshData BuildLookMesh(LookKind kind) {
  MeshBuilder b;
  switch (kind) {
    case LookKind::Slime:
    case LookKind::Ally:
      Jelly(b);
      break;
    case LookKind::Tentacle:
      // Tentacles are tubes made every frame along their curve; this is the tip's bead.
      b.Use(ColorSlot::Main).Sphere({0, 0, 0}, glm::vec3(0.5f), 8, 12);
      break;
    case LookKind::Scientist:
      // The height of 1.8 makes Person's scale exactly 1, so the glasses below can use the eyes'
      // own height of 1.6. Another height here would need them moved.
      Person(b, ColorSlot::Accent, 1.8f);
      // Glasses: two dark rims over the eyes and the bridge.
      for (float side : {-1.0f, 1.0f}) b.Use(ColorSlot::Detail).Box({side * 0.09f, 1.6f, 0.245f}, {0.11f, 0.09f, 0.02f});
      b.Use(ColorSlot::Detail).Box({0, 1.61f, 0.25f}, {0.08f, 0.02f, 0.02f});
      // The lab coat's hem flares over the legs.
      b.Use(ColorSlot::Main).Cylinder({0, 0.5f, 0}, 0.35f, 0.36f, 0.3f, 16);
      break;
    case LookKind::Football:
      Person(b, ColorSlot::Accent, 1.9f);
      b.Use(ColorSlot::White).Box({0, 1.0f, 0.31f}, {0.2f, 0.24f, 0.02f});  // the shirt number's patch
      b.Use(ColorSlot::Detail).Sphere({0.45f, 0.16f, 0.25f}, glm::vec3(0.14f), 8, 10);  // the ball at his feet
      break;
    case LookKind::Guard: {
      Person(b, ColorSlot::Accent, 1.9f);
      b.Use(ColorSlot::Accent).Cylinder({0, 1.74f, 0}, 0.12f, 0.27f, 0.25f, 16);  // cap
      b.Use(ColorSlot::Accent).Box({0, 1.76f, 0.22f}, {0.36f, 0.03f, 0.2f});        // its peak
      // The baton's pivot of 1.25 is close to the arm's, 1.18 * 1.056 = 1.246, so it swings with
      // the hand that holds it.
      b.Use(ColorSlot::Detail, Part::ArmRight, {1.25f, 0}).Box({0.37f, 0.55f, 0.1f}, {0.07f, 0.45f, 0.07f});  // baton
      break;
    }
    case LookKind::Flyer:
      b.Use(ColorSlot::Main).Sphere({0, 1.25f, 0}, glm::vec3(0.38f), 14, 20);
      b.Use(ColorSlot::Accent).Sphere({0, 1.12f, 0.12f}, {0.26f, 0.22f, 0.26f}, 10, 14);  // pale belly
      Eyes(b, 1.36f, 0.26f, 0.13f, 0.1f, 0.055f);
      for (float side : {-1.0f, 1.0f}) {
        Part wing = side < 0 ? Part::WingLeft : Part::WingRight;
        // The wing hinges at x 0.3, inside the body's radius of 0.38, so its root stays hidden
        // while it flaps. The sign of the pivot must follow the side.
        b.Use(ColorSlot::Accent, wing, {1.3f, side * 0.3f}).Sphere({side * 0.62f, 1.3f, -0.05f}, {0.34f, 0.04f, 0.2f}, 6, 12);
      }
      break;
    case LookKind::Floor:
      // One metre square, its top face at the object's height.
      b.Use(ColorSlot::Main).Box({0, -0.5f, 0}, {1, 1, 1});
      break;
    case LookKind::Wall:
      // The wall ends at 0.92 where its cap begins, and the cap ends at 1.0, so the whole is one
      // unit high.
      b.Use(ColorSlot::Main).Box({0, 0.46f, 0}, {1, 0.92f, 1});
      b.Use(ColorSlot::Accent).Box({0, 0.96f, 0}, {1.0f, 0.08f, 1.0f});  // the lighter top cap
      break;
    case LookKind::Door:
      b.Use(ColorSlot::Main).Box({0, 0.5f, 0}, {1, 1, 0.6f});
      // Deeper than the slab by 0.05 on both faces, so the seam shows from either side, while the
      // badge is on the +z face alone.
      b.Use(ColorSlot::Accent).Box({0, 0.5f, 0}, {0.04f, 0.9f, 0.7f});  // the seam where the halves meet
      b.Use(ColorSlot::Detail).Sphere({0, 0.62f, 0.31f}, {0.15f, 0.15f, 0.05f}, 8, 16);  // the level badge
      break;
    case LookKind::Station: {
      b.Use(ColorSlot::Accent).Cylinder({0, 0, 0}, 0.35f, 1.1f, 1.0f, 28);
      b.Use(ColorSlot::Main).Cylinder({0, 0.35f, 0}, 0.12f, 0.85f, 0.8f, 28);
      b.Use(ColorSlot::Detail).Cylinder({0, 0.47f, 0}, 0.5f, 0.22f, 0.1f, 16);
      b.Use(ColorSlot::Main).Sphere({0, 1.05f, 0}, glm::vec3(0.16f), 8, 12);
      break;
    }
    case LookKind::Ring:
      // An outer radius of 0.5 makes the ring one unit across, so scale is its diameter. The lift
      // of 0.02 keeps it from sharing a plane with a floor at the same height.
      b.Use(ColorSlot::Main).Annulus(0.02f, 0.46f, 0.5f, 64);
      break;
    case LookKind::Spiral:
      b.Use(ColorSlot::Main).Spiral(0, 2.5f, 0.5f, 0.12f);
      break;
    case LookKind::Desk:
      b.Use(ColorSlot::Main).Box({0, 0.76f, 0}, {1.8f, 0.08f, 0.9f});
      for (float x : {-0.8f, 0.8f})
        for (float z : {-0.35f, 0.35f}) b.Use(ColorSlot::Accent).Box({x, 0.36f, z}, {0.08f, 0.72f, 0.08f});
      b.Use(ColorSlot::Detail).Box({-0.3f, 1.0f, -0.15f}, {0.6f, 0.4f, 0.05f});  // a monitor
      b.Use(ColorSlot::Ink).Box({-0.3f, 0.83f, -0.1f}, {0.1f, 0.06f, 0.1f});
      break;
    case LookKind::Bench:
      b.Use(ColorSlot::Accent).Box({0, 0.42f, 0}, {2.4f, 0.84f, 0.9f});
      b.Use(ColorSlot::Main).Box({0, 0.88f, 0}, {2.5f, 0.08f, 1.0f});
      for (float x : {-0.8f, -0.5f, 0.6f})
        b.Use(ColorSlot::Detail).Cylinder({x, 0.92f, 0.1f}, 0.28f, 0.1f, 0.04f, 12);
      break;
    case LookKind::Flask:
      b.Use(ColorSlot::Accent).Sphere({0, 0.16f, 0}, {0.15f, 0.15f, 0.15f}, 10, 14);
      // The neck starts at 0.25, below the bulb's top at 0.31, so the overlap leaves no gap.
      b.Use(ColorSlot::Main).Cylinder({0, 0.25f, 0}, 0.25f, 0.05f, 0.05f, 10);
      break;
    case LookKind::Shelf:
      for (float y : {0.05f, 0.62f, 1.2f, 1.75f}) b.Use(ColorSlot::Main).Box({0, y, 0}, {1.6f, 0.06f, 0.5f});
      for (float x : {-0.78f, 0.78f}) b.Use(ColorSlot::Accent).Box({x, 0.9f, 0}, {0.06f, 1.8f, 0.5f});
      for (float x : {-0.5f, -0.1f, 0.35f}) b.Use(ColorSlot::Detail).Box({x, 0.26f, 0}, {0.28f, 0.36f, 0.3f});
      b.Use(ColorSlot::Accent).Box({0.2f, 0.82f, 0}, {0.5f, 0.36f, 0.3f});
      break;
    case LookKind::Crate:
      b.Use(ColorSlot::Main).Box({0, 0.5f, 0}, {0.96f, 0.96f, 0.96f});
      // The bands are 0.04 wider than the body and so stand 0.02 proud on each side, instead of
      // flickering against its faces.
      for (float y : {0.06f, 0.94f}) b.Use(ColorSlot::Accent).Box({0, y, 0}, {1.0f, 0.1f, 1.0f});
      break;
    case LookKind::Pipe:
      b.Use(ColorSlot::Main).Cylinder({0, 0, 0}, 3.0f, 0.15f, 0.15f, 14);
      for (float y : {0.3f, 1.5f, 2.7f}) b.Use(ColorSlot::Accent).Cylinder({0, y, 0}, 0.1f, 0.19f, 0.19f, 14);
      break;
    case LookKind::Plant:
      b.Use(ColorSlot::Accent).Cylinder({0, 0, 0}, 0.4f, 0.22f, 0.3f, 16);
      b.Use(ColorSlot::Main).Sphere({0, 0.7f, 0}, {0.35f, 0.32f, 0.35f}, 10, 14);
      b.Use(ColorSlot::Detail).Sphere({0.12f, 0.92f, 0.05f}, {0.2f, 0.2f, 0.2f}, 8, 12);
      break;
    case LookKind::Screen:
      b.Use(ColorSlot::Main).Box({0, 0.4f, 0}, {1.2f, 0.8f, 0.12f});
      // The face's front is at z 0.075 and the case's at 0.06, so the panel is not hidden by the
      // case.
      b.Use(ColorSlot::Accent).Box({0, 0.4f, 0.065f}, {1.05f, 0.66f, 0.02f});  // the glowing face
      break;
    case LookKind::Stall:
      b.Use(ColorSlot::Accent).Box({0, 0.45f, 0}, {2.4f, 0.9f, 1.2f});
      b.Use(ColorSlot::Main).Box({0, 0.95f, 0.0f}, {2.5f, 0.1f, 1.3f});
      for (float x : {-1.15f, 1.15f}) b.Use(ColorSlot::Accent).Box({x, 1.4f, -0.5f}, {0.08f, 1.0f, 0.08f});
      b.Use(ColorSlot::Main).Box({0, 1.95f, -0.2f}, {2.6f, 0.12f, 1.4f});  // the awning
      b.Use(ColorSlot::Detail).Box({0, 2.2f, -0.45f}, {1.4f, 0.4f, 0.06f});  // the sign
      break;
    case LookKind::Exchanger:
      b.Use(ColorSlot::Accent).Box({0, 0.6f, 0}, {1.5f, 1.2f, 1.2f});
      b.Use(ColorSlot::Main).Box({0, 1.25f, 0}, {1.6f, 0.1f, 1.3f});
      b.Use(ColorSlot::Detail).Sphere({-0.35f, 1.55f, 0}, glm::vec3(0.22f), 10, 12);
      b.Use(ColorSlot::Main).Sphere({0.35f, 1.55f, 0}, glm::vec3(0.22f), 10, 12);
      b.Use(ColorSlot::Ink).Box({0, 0.7f, 0.61f}, {0.9f, 0.5f, 0.02f});
      break;
    case LookKind::Marker:
      // An exclamation mark standing over a head.
      b.Use(ColorSlot::Main).Capsule({0, 0.28f, 0}, 0.8f, 0.1f);
      b.Use(ColorSlot::Main).Sphere({0, 0.1f, 0}, glm::vec3(0.1f), 8, 10);
      break;
    case LookKind::Icon:
      b.Use(ColorSlot::Main).Sphere({0, 0, 0}, glm::vec3(0.3f), 10, 14);
      b.Use(ColorSlot::Accent).Sphere({0, 0, 0.1f}, glm::vec3(0.22f), 8, 12);
      break;
    case LookKind::Box:
      b.Use(ColorSlot::Main).Box({0, 0.5f, 0}, {1, 1, 1});
      break;
  }
  return b.Take();
}

// Here `extra` holds texture coordinates from 0 to 1 in its first two numbers, not a slot and
// part: the corner (-0.5, -0.5) gets (0, 0) and (0.5, 0.5) gets (1, 1). The index order makes both
// triangles face up.
MeshData BuildGroundQuad() {
  MeshData m;
  for (auto [x, z] : {std::pair{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}})
    m.vertices.push_back({{x, 0, z}, {0, 1, 0}, {x + 0.5f, z + 0.5f, 0, 0}});
  m.indices = {0, 2, 1, 0, 3, 2};
  return m;
}

}  // namespace gloop
