// Collider shapes placed in the world, and the overlap, contact and ray tests between them.
#pragma once

#include "engine/physics/ColliderDef.h"

#include <optional>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace gloop::shapes {

struct Aabb {
  glm::vec3 min{0.0f};
  glm::vec3 max{0.0f};
};

inline bool Overlaps(const Aabb& a, const Aabb& b) {
  return a.min.x <= b.max.x && b.min.x <= a.max.x && a.min.y <= b.max.y && b.min.y <= a.max.y && a.min.z <= b.max.z &&
         b.min.z <= a.max.z;
}
inline Aabb Union(const Aabb& a, const Aabb& b) { return {glm::min(a.min, b.min), glm::max(a.max, b.max)}; }

// Spheres and capsules are both "rounded": every point within `radius` of the core segment a..b
// (a == b for a sphere). Boxes are oriented boxes. Everything is in world space, scale applied.
struct WorldShape {
  ShapeType type = ShapeType::Sphere;
  glm::vec3 a{0.0f};
  glm::vec3 b{0.0f};
  float radius = 0.0f;
  glm::vec3 center{0.0f};
  glm::quat rotation = glm::identity<glm::quat>();
  glm::vec3 halfExtents{0.0f};
};

WorldShape Place(const ColliderDef& def, const glm::vec3& position, const glm::quat& rotation, const glm::vec3& scale);
WorldShape Translated(WorldShape shape, const glm::vec3& delta);
WorldShape Sphere(const glm::vec3& center, float radius);
Aabb Bounds(const WorldShape& shape);
// Radius of a ball that always fits inside the shape: how far it may move between sweep samples.
float InnerRadius(const WorldShape& shape);

// `normal` points from b towards a: moving a by normal * depth separates them.
struct Contact {
  glm::vec3 normal{0.0f, 1.0f, 0.0f};
  float depth = 0.0f;
};
// Empty when the shapes only touch or are apart.
std::optional<Contact> Collide(const WorldShape& a, const WorldShape& b);
// Collide(a, b).has_value(), quicker where only the answer matters (a creature well inside a room).
bool Intersects(const WorldShape& a, const WorldShape& b);

// Whether `a`, moving by `delta` and ending where it is now, met `b` on the way (b held still).
// Exact for spheres; other shapes are sampled finely enough that neither can step over the other.
bool SweepHits(const WorldShape& a, const glm::vec3& delta, const WorldShape& b);

struct RayShapeHit {
  float distance = 0.0f;
  glm::vec3 normal{0.0f};
};
// `direction` must be unit length. A ray that starts inside the shape does not hit it, so a cast
// from a creature's centre never reports the creature itself.
std::optional<RayShapeHit> Raycast(const WorldShape& shape, const glm::vec3& origin, const glm::vec3& direction,
                                   float maxDistance);

}  // namespace gloop::shapes
