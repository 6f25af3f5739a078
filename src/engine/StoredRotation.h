// A rotation kept as its four quaternion numbers by a header that stores one but does no math on it:
// the quaternion type's own header outweighs most of the files that include such a header.
#pragma once

namespace gloop {

struct StoredRotation {
  float x = 0.0f, y = 0.0f, z = 0.0f, w = 1.0f;  // the identity

  // Taken from and compared with a glm::quat where the quaternion header is included; templates, so
  // that this header needs none of it. Compares member by member, exactly as quaternions compare.
  template <class Q>
    requires requires(const Q& q) { q.x + q.y + q.z + q.w; }
  StoredRotation& operator=(const Q& q) {
    x = q.x;
    y = q.y;
    z = q.z;
    w = q.w;
    return *this;
  }
  template <class Q>
    requires requires(const Q& q) { q.x + q.y + q.z + q.w; }
  bool operator==(const Q& q) const {
    return x == q.x && y == q.y && z == q.z && w == q.w;
  }
};

}  // namespace gloop
