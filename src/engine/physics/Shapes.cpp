/*
 * Turns a collider's definition and pose into a world-space shape and answers geometric questions
 * about such shapes: depth of overlap, plain overlap, overlap along a path, ray hits and bounds.
 * Spheres and capsules share one form, a core segment a..b with a radius, and a sphere is the case
 * where both ends meet; boxes use centre, rotation and half extents. Collide picks the routine for
 * a pair and keeps one convention: the normal points from the second shape to the first, so moving
 * the first by depth along it parts them. Shapes that merely touch do not collide. No state is
 * kept between calls.
 */
#include "engine/physics/Shapes.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace gloop::shapes {
namespace {

// Mostly compared with squared lengths, so a segment shorter than about 1e-6 counts as a point.
constexpr float kTiny = 1e-12f;

bool IsRounded(const WorldShape& s) { return s.type != ShapeType::Box; }

// Expects a unit vector. The x axis serves as helper unless u lies within about 26 degrees of it,
// where the cross product would shrink towards zero and normalising it would lose precision; y is
// then well clear of u.
glm::vec3 AnyPerpendicular(const glm::vec3& u) {
  glm::vec3 helper = std::abs(u.x) < 0.9f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
  return glm::normalize(glm::cross(u, helper));
}

glm::vec3 ClosestOnSegment(const glm::vec3& a, const glm::vec3& b, const glm::vec3& p) {
  glm::vec3 ab = b - a;
  float len2 = glm::dot(ab, ab);
  // Both ends coincide for a sphere, and the division below would be by zero.
  if (len2 < kTiny) return a;
  float t = std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f);
  return a + ab * t;
}

// Closest points of segments p1..q1 and p2..q2 (the classic clamped two-parameter solution).
void ClosestSegmentSegment(const glm::vec3& p1, const glm::vec3& q1, const glm::vec3& p2, const glm::vec3& q2,
                           glm::vec3& c1, glm::vec3& c2) {
  glm::vec3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
  float a = glm::dot(d1, d1), e = glm::dot(d2, d2), f = glm::dot(d2, r);
  float s = 0.0f, t = 0.0f;
  // Two points: s and t stay 0, and the starts are the answer.
  if (a < kTiny && e < kTiny) {
  } else if (a < kTiny) {
    t = std::clamp(f / e, 0.0f, 1.0f);
  } else {
    float c = glm::dot(d1, r);
    if (e < kTiny) {
      s = std::clamp(-c / a, 0.0f, 1.0f);
    } else {
      float b = glm::dot(d1, d2);
      float denom = a * e - b * b;
      // Parallel segments: any s works, pick the start and let t follow.
      s = denom > 1e-7f * a * e ? std::clamp((b * f - c * e) / denom, 0.0f, 1.0f) : 0.0f;
      // The best t for this s, not yet clamped. If it falls outside 0..1 it is pinned to that end,
      // and s must be solved again for the pinned point. Example: (0,0,0)..(4,0,0) against
      // (1,3,0)..(2,1,0) gives s = 0.625 and t = 1.5; t becomes 1 and s becomes (4 + 4) / 16 =
      // 0.5, so the closest points are (2,0,0) and (2,1,0).
      t = (b * s + f) / e;
      if (t < 0.0f) {
        t = 0.0f;
        s = std::clamp(-c / a, 0.0f, 1.0f);
      } else if (t > 1.0f) {
        t = 1.0f;
        s = std::clamp((b - c) / a, 0.0f, 1.0f);
      }
    }
  }
  c1 = p1 + d1 * s;
  c2 = p2 + d2 * t;
}

std::optional<Contact> RoundedRounded(const WorldShape& a, const WorldShape& b) {
  glm::vec3 c1, c2;
  ClosestSegmentSegment(a.a, a.b, b.a, b.b, c1, c2);
  glm::vec3 diff = c1 - c2;
  float d2 = glm::dot(diff, diff);
  float reach = a.radius + b.radius;
  // Compared squared, so distant pairs cost no square root. Equality is a miss, which also means
  // two shapes without radius never collide.
  if (d2 >= reach * reach) return std::nullopt;
  float d = std::sqrt(d2);
  Contact contact;
  contact.depth = reach - d;
  if (d > 1e-6f) {
    contact.normal = diff / d;
  } else {
    // Cores cross or coincide: any direction across both cores separates them.
    glm::vec3 u = a.b - a.a, v = b.b - b.a, c = glm::cross(u, v);
    // The cross product is perpendicular to both cores. It vanishes when they are parallel or one
    // is a point, so the next choices use whichever core has a length, and two balls with one
    // centre part upwards.
    if (glm::dot(c, c) > 1e-10f)
      contact.normal = glm::normalize(c);
    else if (glm::dot(u, u) > kTiny)
      contact.normal = AnyPerpendicular(glm::normalize(u));
    else if (glm::dot(v, v) > kTiny)
      contact.normal = AnyPerpendicular(glm::normalize(v));
    else
      contact.normal = {0.0f, 1.0f, 0.0f};
  }
  return contact;
}

// Takes p in the box's own frame. Clamping leaves an inside or surface point unchanged, so the
// result there is exactly 0 and callers may compare with == 0.
float DistanceSquaredToBox(const glm::vec3& p, const glm::vec3& h) {
  glm::vec3 diff = p - glm::clamp(p, -h, h);
  return glm::dot(diff, diff);
}

// Parameter on p0..p1 nearest the box [-h, h]. The distance along a segment to a convex box is
// convex, so a golden-section search converges without special cases for every face, edge, corner.
float ClosestParamToBox(const glm::vec3& p0, const glm::vec3& p1, const glm::vec3& h) {
  glm::vec3 d = p1 - p0;
  if (glm::dot(d, d) < kTiny) return 0.0f;
  auto f = [&](float t) { return DistanceSquaredToBox(p0 + d * t, h); };
  // The golden ratio satisfies g * g = 1 - g, so after each cut one old inner point lands where a
  // new one is needed and f runs once per pass. From 0..1 the inner points are 0.382 and 0.618;
  // keeping the left part makes 0.382 the upper one and 0.236 the new lower one.
  constexpr float g = 0.61803398875f;
  float lo = 0.0f, hi = 1.0f;
  float x1 = hi - g * (hi - lo), x2 = lo + g * (hi - lo);
  float f1 = f(x1), f2 = f(x2);
  // Each pass keeps 0.618 of the range, so 32 passes leave about 2e-7 of the segment, near the
  // limit of float.
  for (int i = 0; i < 32; ++i) {
    if (f1 <= f2) {
      hi = x2;
      x2 = x1;
      f2 = f1;
      x1 = hi - g * (hi - lo);
      f1 = f(x1);
    } else {
      lo = x1;
      x1 = x2;
      f1 = f2;
      x2 = lo + g * (hi - lo);
      f2 = f(x2);
    }
  }
  // The search never samples the ends exactly; a segment whose nearest point is an end needs them.
  float best = 0.5f * (lo + hi);
  float bestDistance = f(best);
  for (float end : {0.0f, 1.0f}) {
    float distance = f(end);
    if (distance < bestDistance) {
      best = end;
      bestDistance = distance;
    }
  }
  return best;
}

std::optional<Contact> RoundedBox(const WorldShape& r, const WorldShape& box) {
  // Working in the box's frame makes the box axis-aligned. The conjugate is the inverse only for a
  // unit quaternion.
  glm::quat inv = glm::conjugate(box.rotation);
  glm::vec3 p0 = inv * (r.a - box.center), p1 = inv * (r.b - box.center);
  const glm::vec3& h = box.halfExtents;

  // An end inside the box settles it without searching: the core reaches in.
  float t = DistanceSquaredToBox(p0, h) == 0.0f   ? 0.0f
            : DistanceSquaredToBox(p1, h) == 0.0f ? 1.0f
                                                   : ClosestParamToBox(p0, p1, h);
  glm::vec3 p = p0 + (p1 - p0) * t;
  glm::vec3 diff = p - glm::clamp(p, -h, h);
  float d2 = glm::dot(diff, diff);
  // With the core clear of the box, the nearest points give the normal directly. At smaller
  // distances diff is too short to give a dependable direction, and the axis search below takes
  // over.
  if (d2 > 1e-10f) {
    if (d2 >= r.radius * r.radius) return std::nullopt;
    float d = std::sqrt(d2);
    return Contact{box.rotation * (diff / d), r.radius - d};
  }

  // The core reaches into the box: push out along the shallowest separating axis instead.
  Contact best{{0, 1, 0}, std::numeric_limits<float>::max()};
  bool separated = false;
  // For a unit axis n, up is the travel along +n that clears the box and down the travel along -n.
  // With a half extent of 1, a core at 0.8 and radius 0.5, up = 1 - 0.3 = 0.7 and down = 0.8 + 0.5
  // + 1 = 2.3, so the push is 0.7 along +n.
  auto tryAxis = [&](const glm::vec3& n) {
    float e = glm::dot(h, glm::abs(n));
    float s0 = glm::dot(p0, n), s1 = glm::dot(p1, n);
    float up = e - (std::min(s0, s1) - r.radius);
    float down = std::max(s0, s1) + r.radius + e;
    if (up <= 0.0f || down <= 0.0f) separated = true;
    if (up < best.depth) best = {n, up};
    if (down < best.depth) best = {-n, down};
  };
  const glm::vec3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  for (const glm::vec3& axis : axes) tryAxis(axis);
  // A tilted capsule may leave faster over a box edge, so the directions perpendicular to both
  // core and edge are tried too. A sphere has no core direction and needs only the face axes.
  glm::vec3 u = p1 - p0;
  float ulen2 = glm::dot(u, u);
  if (ulen2 > kTiny)
    for (const glm::vec3& axis : axes) {
      glm::vec3 c = glm::cross(u, axis);
      // The limit scales with the core's length: it skips edges within about 1e-4 radians of the
      // core, whose cross product has no reliable direction.
      if (glm::dot(c, c) > 1e-8f * ulen2) tryAxis(glm::normalize(c));
    }
  if (separated) return std::nullopt;
  best.normal = box.rotation * best.normal;
  return best;
}

std::optional<Contact> BoxBox(const WorldShape& a, const WorldShape& b) {
  // The matrix columns are the box's axes in world space.
  glm::mat3 A = glm::mat3_cast(a.rotation), B = glm::mat3_cast(b.rotation);
  glm::vec3 d = a.center - b.center;
  Contact best;
  float bestScore = std::numeric_limits<float>::max();
  // Returns false as soon as an axis separates the boxes, which ends the whole test.
  auto test = [&](glm::vec3 axis, float preference) {
    float len2 = glm::dot(axis, axis);
    if (len2 < 1e-10f) return true;  // parallel edges: their face axes already decide
    axis /= std::sqrt(len2);
    float ra = a.halfExtents.x * std::abs(glm::dot(A[0], axis)) + a.halfExtents.y * std::abs(glm::dot(A[1], axis)) +
               a.halfExtents.z * std::abs(glm::dot(A[2], axis));
    float rb = b.halfExtents.x * std::abs(glm::dot(B[0], axis)) + b.halfExtents.y * std::abs(glm::dot(B[1], axis)) +
               b.halfExtents.z * std::abs(glm::dot(B[2], axis));
    float dist = glm::dot(d, axis);
    float overlap = ra + rb - std::abs(dist);
    if (overlap <= 0.0f) return false;
    // Preference weighs only the choice; the stored depth is the real overlap. Against a face
    // overlap of 0.20, an edge overlap of 0.195 scores 0.2048 and loses, while 0.19 scores 0.1995
    // and wins.
    if (overlap * preference < bestScore) {
      bestScore = overlap * preference;
      best = {dist >= 0.0f ? axis : -axis, overlap};
    }
    return true;
  };
  // Two boxes are apart exactly when one of these 15 axes separates them: three faces of each and
  // nine edge pairs.
  for (int i = 0; i < 3; ++i)
    if (!test(A[i], 1.0f) || !test(B[i], 1.0f)) return std::nullopt;
  // Edge axes win only when clearly shallower, so boxes resting face to face push straight out.
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      if (!test(glm::cross(A[i], B[j]), 1.05f)) return std::nullopt;
  return best;
}

// The direction must be unit length, since the quadratic is solved with a leading factor of 1.
// From 5 m straight at a ball of radius 1: b = -5, cq = 24, disc = 1, distance 4.
std::optional<float> RaySphere(const glm::vec3& o, const glm::vec3& dir, const glm::vec3& c, float r) {
  glm::vec3 m = o - c;
  float b = glm::dot(m, dir), cq = glm::dot(m, m) - r * r;
  // Starting outside and heading away can never hit.
  if (cq > 0.0f && b > 0.0f) return std::nullopt;
  float disc = b * b - cq;
  if (disc < 0.0f) return std::nullopt;
  return std::max(0.0f, -b - std::sqrt(disc));
}

// Tests the curved side only, leaving the round ends to RaySphere. The ends must differ, because
// the axis is divided by its length; RayRounded checks that first.
std::optional<float> RayCylinder(const glm::vec3& o, const glm::vec3& dir, const glm::vec3& a, const glm::vec3& b,
                                 float r) {
  glm::vec3 axis = b - a;
  float len = glm::length(axis);
  glm::vec3 u = axis / len;
  glm::vec3 m = o - a;
  // Removing the part along the axis reduces the problem to a ray against a circle.
  glm::vec3 mp = m - u * glm::dot(m, u), dp = dir - u * glm::dot(dir, u);
  float qa = glm::dot(dp, dp);
  if (qa < kTiny) return std::nullopt;  // along the axis: only the caps can be hit
  float qb = 2.0f * glm::dot(mp, dp), qc = glm::dot(mp, mp) - r * r;
  float disc = qb * qb - 4.0f * qa * qc;
  if (disc < 0.0f) return std::nullopt;
  float t = (-qb - std::sqrt(disc)) / (2.0f * qa);
  if (t < 0.0f) return std::nullopt;
  float s = glm::dot(m + dir * t, u);
  if (s < 0.0f || s > len) return std::nullopt;
  return t;
}

std::optional<RayShapeHit> RayRounded(const WorldShape& s, const glm::vec3& o, const glm::vec3& dir,
                                      float maxDistance) {
  glm::vec3 nearest = ClosestOnSegment(s.a, s.b, o);
  // A start inside or on the surface is a miss, and it has to be settled here because RaySphere
  // would report distance 0 from inside.
  if (glm::dot(o - nearest, o - nearest) <= s.radius * s.radius) return std::nullopt;
  float best = std::numeric_limits<float>::max();
  if (auto t = RaySphere(o, dir, s.a, s.radius)) best = *t;
  glm::vec3 ab = s.b - s.a;
  if (glm::dot(ab, ab) > kTiny) {
    // A capsule is the union of two balls and a cylinder, so from outside, its first hit is the
    // nearest of the three.
    if (auto t = RaySphere(o, dir, s.b, s.radius)) best = std::min(best, *t);
    if (auto t = RayCylinder(o, dir, s.a, s.b, s.radius)) best = std::min(best, *t);
  }
  if (best > maxDistance) return std::nullopt;
  glm::vec3 point = o + dir * best;
  glm::vec3 out = point - ClosestOnSegment(s.a, s.b, point);
  float len = glm::length(out);
  // With no radius the hit point can lie on the core itself, leaving no outward direction to
  // normalise.
  return RayShapeHit{best, len > 0.0f ? out / len : -dir};
}

std::optional<RayShapeHit> RayBox(const WorldShape& s, const glm::vec3& o, const glm::vec3& dir, float maxDistance) {
  glm::quat inv = glm::conjugate(s.rotation);
  glm::vec3 lo = inv * (o - s.center), ld = inv * dir;
  const glm::vec3& h = s.halfExtents;
  if (std::abs(lo.x) <= h.x && std::abs(lo.y) <= h.y && std::abs(lo.z) <= h.z) return std::nullopt;
  float tEnter = -std::numeric_limits<float>::max(), tExit = std::numeric_limits<float>::max();
  int enterAxis = -1;
  for (int i = 0; i < 3; ++i) {
    // A ray parallel to this pair of faces never crosses them: it misses if it runs outside them,
    // and otherwise they set no limit.
    if (std::abs(ld[i]) < 1e-12f) {
      if (std::abs(lo[i]) > h[i]) return std::nullopt;
      continue;
    }
    float t1 = (-h[i] - lo[i]) / ld[i], t2 = (h[i] - lo[i]) / ld[i];
    if (t1 > t2) std::swap(t1, t2);
    // The ray is inside the box only once it has entered all three slabs, so the last entry names
    // the face hit. With half extents of 1, start (-3,-2,0) and direction (0.8,0.6,0), x is
    // entered at 2.5 and y at 1.67: the hit is at 2.5 on the -x face.
    if (t1 > tEnter) {
      tEnter = t1;
      enterAxis = i;
    }
    tExit = std::min(tExit, t2);
    if (tEnter > tExit) return std::nullopt;
  }
  if (enterAxis < 0 || tEnter < 0.0f || tEnter > maxDistance) return std::nullopt;
  glm::vec3 normal{0.0f};
  normal[enterAxis] = ld[enterAxis] > 0.0f ? -1.0f : 1.0f;
  return RayShapeHit{tEnter, s.rotation * normal};
}

}  // namespace

WorldShape Place(const ColliderDef& def, const glm::vec3& position, const glm::quat& rotation, const glm::vec3& scale) {
  // Sizes use the absolute scale so a mirrored object keeps positive ones; the offset below uses
  // the signed scale so its collider moves to the mirrored side.
  glm::vec3 s = glm::abs(scale);
  WorldShape w;
  w.type = def.shape;
  w.center = position + rotation * (def.offset * scale);
  w.rotation = rotation;
  switch (def.shape) {
    case ShapeType::Sphere:
      // A ball cannot become an ellipsoid, so the largest scale is used.
      w.radius = def.radius * std::max({s.x, s.y, s.z});
      w.a = w.b = w.center;
      break;
    case ShapeType::Box:
      w.halfExtents = def.halfExtents * s;
      break;
    case ShapeType::Capsule: {
      int along = static_cast<int>(def.axis);
      // The two axes other than the capsule's own, found by wrapping round: for y (1) they are 2
      // and 0.
      float across = std::max(s[(along + 1) % 3], s[(along + 2) % 3]);
      w.radius = def.radius * across;
      // Height includes both round ends. Height 2 and radius 0.5 at unit scale leave a half core
      // of 0.5; a height below the diameter gives 0, which makes a ball.
      float half = std::max(0.0f, 0.5f * def.height * s[along] - w.radius);
      glm::vec3 localAxis{0.0f};
      localAxis[along] = 1.0f;
      glm::vec3 dir = rotation * localAxis;
      w.a = w.center - dir * half;
      w.b = w.center + dir * half;
      break;
    }
  }
  return w;
}

WorldShape Translated(WorldShape shape, const glm::vec3& delta) {
  shape.center += delta;
  shape.a += delta;
  shape.b += delta;
  return shape;
}

WorldShape Sphere(const glm::vec3& center, float radius) {
  WorldShape w;
  w.type = ShapeType::Sphere;
  w.center = w.a = w.b = center;
  w.radius = radius;
  return w;
}

Aabb Bounds(const WorldShape& s) {
  if (IsRounded(s)) return {glm::min(s.a, s.b) - glm::vec3(s.radius), glm::max(s.a, s.b) + glm::vec3(s.radius)};
  glm::mat3 m = glm::mat3_cast(s.rotation);
  // Each turned axis adds its reach along x, y and z, giving the tightest bounds. A box with half
  // extents of 1 turned 45 degrees about z reaches 0.707 + 0.707 = 1.414 along x.
  glm::vec3 e = glm::abs(m[0]) * s.halfExtents.x + glm::abs(m[1]) * s.halfExtents.y + glm::abs(m[2]) * s.halfExtents.z;
  return {s.center - e, s.center + e};
}

// Radius of the largest ball that fits inside the shape; SweepHits derives its sample spacing from
// it.
float InnerRadius(const WorldShape& s) {
  if (IsRounded(s)) return s.radius;
  return std::min({s.halfExtents.x, s.halfExtents.y, s.halfExtents.z});
}

std::optional<Contact> Collide(const WorldShape& a, const WorldShape& b) {
  bool ra = IsRounded(a), rb = IsRounded(b);
  if (ra && rb) return RoundedRounded(a, b);
  if (ra) return RoundedBox(a, b);
  if (rb) {
    auto c = RoundedBox(b, a);
    // RoundedBox was called with the shapes swapped, so its normal points the wrong way for the
    // caller.
    if (c) c->normal = -c->normal;
    return c;
  }
  return BoxBox(a, b);
}

bool Intersects(const WorldShape& a, const WorldShape& b) {
  bool ra = IsRounded(a), rb = IsRounded(b);
  if (ra != rb) {
    // A rounded shape with an end of its core inside the box overlaps it: no depth is needed.
    const WorldShape& r = ra ? a : b;
    const WorldShape& box = ra ? b : a;
    glm::quat inv = glm::conjugate(box.rotation);
    // The radius check keeps the answer equal to Collide's: a core without radius that only
    // touches a face is no overlap there, though its distance is 0.
    if (r.radius > 0.0f && (DistanceSquaredToBox(inv * (r.a - box.center), box.halfExtents) == 0.0f ||
                            DistanceSquaredToBox(inv * (r.b - box.center), box.halfExtents) == 0.0f))
      return true;
  }
  return Collide(a, b).has_value();
}

// Shape a stands at the end of its path and delta is the way it came, so it started at a - delta;
// b stands still.
bool SweepHits(const WorldShape& a, const glm::vec3& delta, const WorldShape& b) {
  float len = glm::length(delta);
  // Also keeps samples below from being 0, which would make back 0 / 0.
  if (len < 1e-6f) return Collide(a, b).has_value();
  if (a.type == ShapeType::Sphere) {
    // A moving ball covers a capsule from where it started to where it is.
    WorldShape path = a;
    path.type = ShapeType::Capsule;
    path.a = a.a - delta;
    return Collide(path, b).has_value();
  }
  // Only relative motion matters: b moving by -delta past a resting a meets it in the same places.
  // The ball is now first, so this recurses once at most.
  if (b.type == ShapeType::Sphere) return SweepHits(b, -delta, a);
  float spacing = std::max(InnerRadius(a) + InnerRadius(b), 0.01f);
  // Steps no longer than the two inner radii together leave little room to slip between poses.
  // Boxes with half extents of 0.5 give a spacing of 1, so a 3.2 m path is cut into 4 steps and
  // tested at 5 poses. The cap bounds the cost at 65 tests; beyond 64 spacings the steps grow
  // longer.
  int samples = std::min(64, static_cast<int>(std::ceil(len / spacing)));
  for (int i = 0; i <= samples; ++i) {
    float back = static_cast<float>(i) / static_cast<float>(samples);
    if (Collide(Translated(a, -delta * back), b)) return true;
  }
  return false;
}

// The direction must already be unit length for the distances to be in world units. A hit at
// exactly maxDistance counts.
std::optional<RayShapeHit> Raycast(const WorldShape& shape, const glm::vec3& origin, const glm::vec3& direction,
                                   float maxDistance) {
  return IsRounded(shape) ? RayRounded(shape, origin, direction, maxDistance)
                          : RayBox(shape, origin, direction, maxDistance);
}

}  // namespace gloop::shapes
